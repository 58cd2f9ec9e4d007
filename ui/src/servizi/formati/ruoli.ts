// The roles of project users, in the order forms list them.

export const RUOLI = [
  { ruolo: "project_engineer", etichetta: "Project engineer" },
  { ruolo: "supervisore", etichetta: "Supervisor" },
  { ruolo: "coordinatore_piano", etichetta: "Plan coordinator" },
  { ruolo: "amministratore", etichetta: "Administrator" },
] as const;

/** The label of a role; a role outside the list shows unchanged. */
export function etichettaRuolo(ruolo: string): string {
  return RUOLI.find((r) => r.ruolo === ruolo)?.etichetta ?? ruolo;
}
