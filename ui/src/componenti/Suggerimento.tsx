// A tooltip that opens after 300 ms.
import * as Tooltip from "@radix-ui/react-tooltip";
import type { ReactElement, ReactNode } from "react";

export const RITARDO_SUGGERIMENTO_MS = 300;

export function Suggerimento({ testo, children }: { testo: ReactNode; children: ReactElement }) {
  return (
    <Tooltip.Provider delayDuration={RITARDO_SUGGERIMENTO_MS}>
      <Tooltip.Root>
        <Tooltip.Trigger asChild>{children}</Tooltip.Trigger>
        <Tooltip.Portal>
          <Tooltip.Content className="suggerimento" sideOffset={4}>
            {testo}
          </Tooltip.Content>
        </Tooltip.Portal>
      </Tooltip.Root>
    </Tooltip.Provider>
  );
}
