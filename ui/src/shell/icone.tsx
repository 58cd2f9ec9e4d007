// The shell's icons: one per screen of the registry, and those of the
// header, the sidebar and the tab strip.
import { icona } from "../componenti/icone";

export const IconaAvanzamento = icona(<path d="M4 19V5M4 19h16M8 15l4-4 3 3 5-6" />);
export const IconaApprovazioni = icona(
  <>
    <path d="M9 11l3 3 8-8" />
    <path d="M20 12v7a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h9" />
  </>,
);
export const IconaCruscotto = icona(
  <>
    <rect x="3" y="3" width="7" height="9" rx="1" />
    <rect x="14" y="3" width="7" height="5" rx="1" />
    <rect x="14" y="12" width="7" height="9" rx="1" />
    <rect x="3" y="16" width="7" height="5" rx="1" />
  </>,
);
export const IconaWbs = icona(
  <>
    <rect x="9" y="3" width="6" height="4" rx="1" />
    <rect x="3" y="17" width="6" height="4" rx="1" />
    <rect x="15" y="17" width="6" height="4" rx="1" />
    <path d="M12 7v5M6 17v-5h12v5" />
  </>,
);
export const IconaTaskRisorse = icona(
  <>
    <path d="M9 6h12M9 12h12M9 18h12" />
    <path d="M4 6h.01M4 12h.01M4 18h.01" />
  </>,
);
export const IconaGantt = icona(<path d="M4 5h8M7 10h10M10 15h10M4 20h6" />);
export const IconaPrevisione = icona(<path d="M3 17l6-6 4 4 8-8M15 7h6v6" />);
export const IconaKanban = icona(
  <>
    <rect x="3" y="3" width="5" height="14" rx="1" />
    <rect x="10" y="3" width="5" height="9" rx="1" />
    <rect x="17" y="3" width="4" height="18" rx="1" />
  </>,
);
export const IconaRiserve = icona(
  <>
    <path d="M12 3l8 4v5c0 5-3.5 8-8 9-4.5-1-8-4-8-9V7z" />
  </>,
);
export const IconaMonitoraggio = icona(<path d="M3 12h4l3-8 4 16 3-8h4" />);
export const IconaBaseline = icona(
  <>
    <path d="M4 20h16" />
    <path d="M6 16V9M10 16V5M14 16v-6M18 16V8" />
  </>,
);
export const IconaCosti = icona(
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M15 9a3 3 0 0 0-5.6 1.5c0 3 5.6 1.5 5.6 4.5a3 3 0 0 1-5.6 1M12 6v2M12 16v2" />
  </>,
);
export const IconaQualita = icona(
  <>
    <path d="M12 3l8 4v5c0 5-3.5 8-8 9-4.5-1-8-4-8-9V7z" />
    <path d="M9 12l2 2 4-4" />
  </>,
);
export const IconaPunchList = icona(
  <>
    <path d="M9 6h11M9 12h11M9 18h11" />
    <path d="M4 5l1 1 2-2M4 11l1 1 2-2M4 17l1 1 2-2" />
  </>,
);
export const IconaOpenPoint = icona(
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M12 8v4M12 16h.01" />
  </>,
);
export const IconaDailyReport = icona(
  <>
    <rect x="3" y="5" width="18" height="16" rx="2" />
    <path d="M16 3v4M8 3v4M3 10h18M8 14h8M8 18h5" />
  </>,
);
export const IconaReport = icona(
  <>
    <path d="M14 3H6a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9z" />
    <path d="M14 3v6h6M8 13h8M8 17h8" />
  </>,
);
export const IconaMasterReport = icona(
  <>
    <path d="M8 3h10a2 2 0 0 1 2 2v12" />
    <rect x="4" y="7" width="12" height="14" rx="2" />
    <path d="M7 12h6M7 16h6" />
  </>,
);
export const IconaDocumenti = icona(
  <>
    <path d="M4 19.5A2.5 2.5 0 0 1 6.5 17H20V3H6.5A2.5 2.5 0 0 0 4 5.5z" />
    <path d="M4 19.5A2.5 2.5 0 0 0 6.5 22H20v-5" />
  </>,
);
export const IconaUtenti = icona(
  <>
    <circle cx="9" cy="8" r="4" />
    <path d="M2 21v-1a6 6 0 0 1 12 0v1M16 4a4 4 0 0 1 0 8M22 21v-1a6 6 0 0 0-4-5.7" />
  </>,
);
export const IconaCronologia = icona(
  <>
    <path d="M3 12a9 9 0 1 0 3-6.7L3 8" />
    <path d="M3 3v5h5M12 7v5l3 3" />
  </>,
);
export const IconaSincronizzazione = icona(
  <>
    <path d="M21 12a9 9 0 0 1-15.5 6.2L3 16M3 12a9 9 0 0 1 15.5-6.2L21 8" />
    <path d="M21 3v5h-5M3 21v-5h5" />
  </>,
);
export const IconaCasa = icona(
  <>
    <path d="M3 11l9-8 9 8" />
    <path d="M5 10v10h14V10" />
  </>,
);
export const IconaGuida = icona(
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M9.5 9a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .9-1 1.6V14M12 17h.01" />
  </>,
);
export const IconaInformazioni = icona(
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M12 11v6M12 7h.01" />
  </>,
);
export const IconaCerca = icona(
  <>
    <circle cx="11" cy="11" r="7" />
    <path d="M20 20l-3.5-3.5" />
  </>,
);
export const IconaCampana = icona(<path d="M6 8a6 6 0 0 1 12 0c0 7 3 9 3 9H3s3-2 3-9M10 21a2 2 0 0 0 4 0" />);
export const IconaSole = icona(
  <>
    <circle cx="12" cy="12" r="4" />
    <path d="M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4" />
  </>,
);
export const IconaLuna = icona(<path d="M21 12.8A9 9 0 1 1 11.2 3a7 7 0 0 0 9.8 9.8z" />);
export const IconaStacca = icona(
  <>
    <path d="M14 3h7v7M21 3l-9 9" />
    <path d="M19 14v5a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V7a2 2 0 0 1 2-2h5" />
  </>,
);
export const IconaPiu = icona(<path d="M12 5v14M5 12h14" />);
export const IconaEspandi = icona(<path d="M13 17l5-5-5-5M6 17l5-5-5-5" />);
export const IconaComprimi = icona(<path d="M11 17l-5-5 5-5M18 17l-5-5 5-5" />);
export const IconaSpunta = icona(<path d="M20 6 9 17l-5-5" />);
export const IconaUtente = icona(
  <>
    <circle cx="12" cy="8" r="4" />
    <path d="M4 21v-1a8 8 0 0 1 16 0v1" />
  </>,
);
export const IconaChiave = icona(
  <>
    <circle cx="7.5" cy="15.5" r="4.5" />
    <path d="M10.7 12.3 21 2M16 7l3 3M14 9l2 2" />
  </>,
);
export const IconaEsci = icona(
  <>
    <path d="M9 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4" />
    <path d="M16 17l5-5-5-5M21 12H9" />
  </>,
);
