import { useEffect, useState } from "react";
import { invoke } from "./servizi/trasporto";

export function App() {
  const [versione, setVersione] = useState<string | null>(null);
  const [errore, setErrore] = useState<string | null>(null);

  useEffect(() => {
    invoke<string>("versione_app").then(setVersione, (e: Error) => setErrore(e.message));
  }, []);

  return (
    <main className="avvio">
      <h1>Orvanta</h1>
      <p>Earned value management for engineering projects</p>
      {versione && <p data-testid="versione">Version {versione}</p>}
      {errore && <p role="alert">{errore}</p>}
    </main>
  );
}
