// A modal dialog with its title and a close button over any content; the
// content decides its own buttons. Closing by Escape, the veil or the
// button all go through `onChiudi`.
import * as Dialog from "@radix-ui/react-dialog";
import type { ReactNode } from "react";
import { IconaChiudi } from "./icone";
import { Pulsante } from "./Pulsante";

export function DialogoModale({
  titolo,
  onChiudi,
  className,
  children,
}: {
  titolo: string;
  onChiudi(): void;
  className?: string;
  children: ReactNode;
}) {
  return (
    <Dialog.Root open onOpenChange={(aperto) => aperto || onChiudi()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className={className ? `dialogo ${className}` : "dialogo"} aria-describedby={undefined}>
          <Dialog.Title className="dialogo-titolo">{titolo}</Dialog.Title>
          <Dialog.Close asChild>
            <Pulsante variante="ghost" dimensione="icon" className="dialogo-chiudi" aria-label="Close" title="Close">
              <IconaChiudi />
            </Pulsante>
          </Dialog.Close>
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
