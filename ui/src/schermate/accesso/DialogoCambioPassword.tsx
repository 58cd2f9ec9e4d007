// Changing one's own password; knowing the current one is the permission.
import * as Dialog from "@radix-ui/react-dialog";
import { useState, type FormEvent } from "react";
import { IconaChiudi } from "../../componenti/icone";
import { CampoPassword } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa, testoErrore } from "../../servizi/stato/avvisi";
import { cambiaPassword } from "./chiamate";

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
      await cambiaPassword(percorso, { userId, attuale, nuova });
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
            <CampoPassword etichetta="Current password" id="password-attuale" valore={attuale} onChange={setAttuale} autoFocus />
            <CampoPassword etichetta="New password" id="password-nuova" valore={nuova} onChange={setNuova} nuova />
            <CampoPassword etichetta="Confirm new password" id="password-conferma" valore={conferma} onChange={setConferma} nuova />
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
