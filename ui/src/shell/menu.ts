// The six menus of the menu bar: command ids in sections, with a separator
// between sections.

export interface MenuBarra {
  label: string;
  sezioni: readonly (readonly string[])[];
}

export const MENU: readonly MenuBarra[] = [
  {
    label: "File",
    sezioni: [
      ["file.nuovo", "file.apri"],
      ["file.importa-piano", "file.importa-workbook"],
      ["file.esporta-workbook", "file.esporta-report"],
    ],
  },
  {
    label: "View",
    sezioni: [
      ["vista.tema", "vista.testo-piu-grande", "vista.testo-piu-piccolo"],
      ["vista.sidebar", "vista.chiudi-schede"],
      ["vista.schermo-intero"],
    ],
  },
  {
    label: "Project",
    sezioni: [
      ["progetto.nuovo-task", "progetto.calendari", "progetto.monitoraggio", "progetto.governance"],
      ["progetto.blocca-baseline", "progetto.change-request"],
      ["progetto.risincronizza"],
    ],
  },
  { label: "Progress", sezioni: [["vai.avanzamento"]] },
  {
    label: "Analysis",
    sezioni: [
      ["vai.dashboard", "analisi.eac", "analisi.earned-schedule"],
      ["analisi.confronta-baseline", "analisi.qualita-dati"],
    ],
  },
  { label: "Help", sezioni: [["aiuto.guida", "aiuto.diagnostica"], ["aiuto.about"]] },
];
