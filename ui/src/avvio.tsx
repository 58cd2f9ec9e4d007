// The application started: the appearance and the other windows followed,
// and the page drawn into the root, replacing the frame index.html shows.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { seguiAltreFinestre } from "./servizi/stato/altreFinestre";
import { seguiAspetto } from "./servizi/stato/statoAspetto";

seguiAspetto();
seguiAltreFinestre();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
