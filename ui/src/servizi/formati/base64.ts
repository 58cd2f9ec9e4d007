// Bytes as standard Base64 text, for files the back end writes as they are
// (salva_binario) and for data URLs. Written a slice at a time: one call
// over a whole megabyte would exceed the engine's argument limit.

export function base64DaByte(byte: Uint8Array): string {
  let binario = "";
  for (let i = 0; i < byte.length; i += 0x8000) binario += String.fromCharCode(...byte.subarray(i, i + 0x8000));
  return btoa(binario);
}

/** A text encoded as UTF-8, then as Base64. */
export function base64DaTesto(testo: string): string {
  return base64DaByte(new TextEncoder().encode(testo));
}
