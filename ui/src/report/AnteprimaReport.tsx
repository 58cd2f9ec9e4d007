// The frame a report is previewed in. Its document can run nothing (no
// scripts, so no way to the command bridge, no forms, no pop-ups); the page
// keeps access to it only to open the print dialog on it.
import type { Ref } from "react";
import "./anteprima.css";

export const SANDBOX_ANTEPRIMA = "allow-modals allow-same-origin";

export function AnteprimaReport({
  titolo,
  documento,
  ref,
}: {
  titolo: string;
  documento: string;
  ref?: Ref<HTMLIFrameElement>;
}) {
  return <iframe ref={ref} className="anteprima-report" title={titolo} sandbox={SANDBOX_ANTEPRIMA} srcDoc={documento} />;
}
