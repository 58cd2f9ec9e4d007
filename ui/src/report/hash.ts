// The content hash that a report prints in its footer: the same body gives
// the same hash whoever builds it and whenever.

/** First 16 hexadecimal digits of the SHA-256 of the text's UTF-8 bytes. */
export async function hashReport(testo: string): Promise<string> {
  const impronta = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(testo));
  return Array.from(new Uint8Array(impronta).subarray(0, 8), (b) => b.toString(16).padStart(2, "0")).join("");
}
