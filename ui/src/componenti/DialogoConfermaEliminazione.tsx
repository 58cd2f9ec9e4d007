import * as Dialog from "@radix-ui/react-dialog";
import { Pulsante } from "./Pulsante";

/** Asks before deleting: "Delete" closes the dialog and runs the action. */
export function DialogoConfermaEliminazione({
  aperto,
  onApertoChange,
  titolo,
  descrizione,
  onConferma,
}: {
  aperto: boolean;
  onApertoChange(aperto: boolean): void;
  titolo: string;
  descrizione: string;
  onConferma(): void;
}) {
  return (
    <Dialog.Root open={aperto} onOpenChange={onApertoChange}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo">
          <Dialog.Title className="dialogo-titolo">{titolo}</Dialog.Title>
          <Dialog.Description className="dialogo-descrizione">{descrizione}</Dialog.Description>
          <div className="dialogo-pulsanti">
            <Dialog.Close asChild>
              <Pulsante variante="outline">Cancel</Pulsante>
            </Dialog.Close>
            <Pulsante
              variante="destructive"
              onClick={() => {
                onApertoChange(false);
                onConferma();
              }}
            >
              Delete
            </Pulsante>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
