// The generated 10,000-task project with its earned-value state, made once
// per build of the generator and copied for each file that measures on it:
// generating takes far longer than copying.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, renameSync, rmSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { cartellaBin } from "./supporto";

export const TASK_EV = 10_000;
export const SNAPSHOT_EV = 20;

/** Copies the project to `destinazione`, generating it first when this build has none yet. */
export function copiaPianoEv(destinazione: string): void {
  const generatore = join(cartellaBin, "orvanta-genera-piano");
  const { size, mtimeMs } = statSync(generatore);
  const cartella = resolve(cartellaBin, "../e2e-progetti");
  const progetto = join(cartella, `ev-${TASK_EV}-${SNAPSHOT_EV}-${size}-${Math.round(mtimeMs)}.orvanta`);
  if (!existsSync(progetto)) {
    mkdirSync(cartella, { recursive: true });
    const provvisorio = `${progetto}.in-corso`;
    rmSync(provvisorio, { force: true });
    execFileSync(generatore, [provvisorio, String(TASK_EV), "--ev", String(SNAPSHOT_EV)]);
    renameSync(provvisorio, progetto);
  }
  copyFileSync(progetto, destinazione);
}
