import type { ButtonHTMLAttributes } from "react";

export type VariantePulsante = "default" | "secondary" | "ghost" | "outline" | "destructive";
export type DimensionePulsante = "default" | "sm" | "icon";

export interface PropsPulsante extends ButtonHTMLAttributes<HTMLButtonElement> {
  variante?: VariantePulsante;
  dimensione?: DimensionePulsante;
}

/** The page's button, in five variants and three sizes. */
export function Pulsante({
  variante = "default",
  dimensione = "default",
  className,
  type = "button",
  ...props
}: PropsPulsante) {
  const classi = ["pulsante", `pulsante-${variante}`];
  if (dimensione !== "default") classi.push(`pulsante-${dimensione}`);
  if (className) classi.push(className);
  return <button type={type} className={classi.join(" ")} {...props} />;
}
