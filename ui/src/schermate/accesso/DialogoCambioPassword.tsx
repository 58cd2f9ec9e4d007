// Changing one's own password; knowing the current one is the permission.
import * as Dialog from "@radix-ui/react-dialog";
import { useState, type FormEvent } from "react";
import { IconaChiudi } from "../../componenti/icone";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa, testoErrore } from "../../servizi/avvisi";
import { chiamaComando } from "../../servizi/comandi";

export const PASSWORD_DIVERSE = "The new password and its confirmation don't match.";

export function DialogoCambioPassword({
  percorso,
  userId,
  aperto,
  onApertoChange,
}: {
  percorso: string;
  userId: number;
  aperto: boolean;
  onApertoChange(aperto: boolean): void;
}) {
  const [attuale, setAttuale] = useState("");
  const [nuova, setNuova] = useState("");
  const [conferma, setConferma] = useState("");
  const [errore, setErrore] = useState<string | null>(null);

  const chiudi = () => {
    setAttuale("");
    setNuova("");
    setConferma("");
    setErrore(null);
    onApertoChange(false);
  };

  const cambia = async (e: FormEvent) => {
    e.preventDefault();
    if (nuova !== conferma) {
      setErrore(PASSWORD_DIVERSE);
      return;
    }
    setErrore(null);
    try {
      await chiamaComando(percorso, "cambia_password", { userId, attuale, nuova });
    } catch (err) {
      setErrore(testoErrore(err));
      return;
    }
    avvisa("Password changed");
    chiudi();
  };

  return (
    <Dialog.Root open={aperto} onOpenChange={(a) => (a ? onApertoChange(true) : chiudi())}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo" aria-describedby={undefined}>
          <Dialog.Title className="dialogo-titolo">Change password</Dialog.Title>
          <Dialog.Close asChild>
            <Pulsante variante="ghost" dimensione="icon" className="dialogo-chiudi" aria-label="Close" title="Close">
              <IconaChiudi />
            </Pulsante>
          </Dialog.Close>
          <form className="modulo" onSubmit={cambia}>
            <CampoEtichettato etichetta="Current password" htmlFor="password-attuale">
              <input
                id="password-attuale"
                type="password"
                required
                autoFocus
                autoComplete="current-password"
                value={attuale}
                onChange={(e) => setAttuale(e.target.value)}
              />
            </CampoEtichettato>
            <CampoEtichettato etichetta="New password" htmlFor="password-nuova">
              <input
                id="password-nuova"
                type="password"
                required
                minLength={4}
                autoComplete="new-password"
                value={nuova}
                onChange={(e) => setNuova(e.target.value)}
              />
            </CampoEtichettato>
            <CampoEtichettato etichetta="Confirm new password" htmlFor="password-conferma">
              <input
                id="password-conferma"
                type="password"
                required
                minLength={4}
                autoComplete="new-password"
                value={conferma}
                onChange={(e) => setConferma(e.target.value)}
              />
            </CampoEtichettato>
            {errore && (
              <p className="riga-errore" role="alert">
                {errore}
              </p>
            )}
            <div className="dialogo-pulsanti">
              <Pulsante variante="outline" onClick={chiudi}>
                Cancel
              </Pulsante>
              <Pulsante type="submit">Change</Pulsante>
            </div>
          </form>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
