import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { seguiAspetto } from "./servizi/statoAspetto";
import "./stile.css";

seguiAspetto();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
