// About: the product, its version and its maker.
import { useEffect, useState } from "react";
import { MANCANTE } from "../../servizi/formati/formato";
import { versioneApp } from "../../servizi/trasporto/applicazione";

export function SchermataAbout() {
  const [versione, setVersione] = useState(MANCANTE);
  useEffect(() => {
    let valida = true;
    versioneApp().then(
      (v) => valida && setVersione(v),
      () => {},
    );
    return () => {
      valida = false;
    };
  }, []);
  return (
    <div className="schermata about">
      <img src="/branding/logo-verticale.png" alt="" className="about-logo" />
      <h1>Orvanta</h1>
      <p data-testid="versione">Version {versione}</p>
      <p>Earned value management for project management and project engineering: plan, progress, baselines and forecasts in one project file.</p>
      <p className="segnaposto">Made by the Orvanta team. Orvanta runs entirely on your computer: your project files stay where you keep them.</p>
    </div>
  );
}
