// Why a form may not be sent, as its failure notice says it: the first
// field the browser refuses (a required field left empty, a date the date
// field does not recognise), named by its label. Forms that check
// themselves this way are marked noValidate, so that a refusal shows as the
// action's own notice rather than the browser's bubble.

function etichettaDi(campo: HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement): string {
  const etichetta = campo.labels?.[0]?.textContent?.trim();
  return etichetta || campo.getAttribute("aria-label") || campo.name;
}

/** "Label: reason" for the first refused field of the form; null when every field passes. */
export function rifiutoModulo(modulo: HTMLFormElement): string | null {
  for (const elemento of Array.from(modulo.elements)) {
    if (!(elemento instanceof HTMLInputElement || elemento instanceof HTMLSelectElement || elemento instanceof HTMLTextAreaElement))
      continue;
    if (elemento.disabled || elemento.validity.valid) continue;
    const motivo = elemento.validity.valueMissing ? "required." : elemento.validationMessage;
    return `${etichettaDi(elemento)}: ${motivo}`;
  }
  return null;
}
