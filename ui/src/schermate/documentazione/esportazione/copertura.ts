// Which characters the PDF's Roboto has (regular and medium alike), as
// ranges of code points; a character outside them is set in DejaVu Sans,
// which has the task markers, arrows and the other symbols Roboto lacks.
const INTERVALLI_ROBOTO: readonly (readonly [number, number])[] = [[0,0],[2,2],[13,13],[32,126],[160,383],[399,399],[402,402],[416,417],[431,432],[496,496],[506,511],[536,539],[567,567],[601,601],[700,700],[710,711],[713,713],[728,733],[755,755],[768,769],[771,771],[777,777],[783,783],[803,803],[900,906],[908,908],[910,929],[931,974],[977,978],[982,982],[1024,1158],[1160,1299],[7680,7681],[7742,7743],[7808,7813],[7838,7838],[7840,7929],[8013,8013],[8192,8203],[8208,8209],[8211,8213],[8215,8222],[8224,8226],[8229,8231],[8240,8240],[8242,8243],[8249,8250],[8252,8252],[8260,8260],[8304,8304],[8308,8334],[8355,8356],[8358,8364],[8369,8369],[8377,8378],[8380,8381],[8385,8385],[8453,8453],[8467,8467],[8470,8470],[8482,8482],[8486,8486],[8494,8494],[8539,8542],[8706,8706],[8710,8710],[8719,8719],[8721,8722],[8730,8730],[8734,8734],[8747,8747],[8776,8776],[8800,8800],[8804,8805],[9632,9632],[9674,9675],[9679,9679],[60929,60930],[63171,63171],[64257,64260],[65279,65279],[65532,65533]];

export function robotoHa(codice: number): boolean {
  let basso = 0;
  let alto = INTERVALLI_ROBOTO.length - 1;
  while (basso <= alto) {
    const medio = (basso + alto) >> 1;
    const [da, a] = INTERVALLI_ROBOTO[medio];
    if (codice < da) alto = medio - 1;
    else if (codice > a) basso = medio + 1;
    else return true;
  }
  return false;
}

/** The text cut into runs, each marked when Roboto lacks its characters. */
export function tagliPerCarattere(testo: string): { testo: string; riserva: boolean }[] {
  const tagli: { testo: string; riserva: boolean }[] = [];
  for (const c of testo) {
    const riserva = c !== "\n" && !robotoHa(c.codePointAt(0) ?? 0);
    const ultimo = tagli.at(-1);
    if (ultimo?.riserva === riserva) ultimo.testo += c;
    else tagli.push({ testo: c, riserva });
  }
  return tagli;
}
