// A field for a typed number. A text field, not type="number": browsers
// read a number field in their own locale and answer an empty value for
// what they cannot read, so "1.250,50" would be lost or misread. The text
// is read by the page's one number reader when it is submitted.
import type { InputHTMLAttributes } from "react";

export function CampoNumero(props: Omit<InputHTMLAttributes<HTMLInputElement>, "type">) {
  return <input type="text" inputMode="decimal" autoComplete="off" spellCheck={false} {...props} />;
}
