import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { seguiAltreFinestre } from "./servizi/altreFinestre";
import { seguiAspetto } from "./servizi/statoAspetto";
import "./stile.css";

seguiAspetto();
seguiAltreFinestre();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
