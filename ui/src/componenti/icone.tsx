// The page's line icons, drawn in the current text colour.
import type { ReactNode, SVGProps } from "react";

export type PropsIcona = SVGProps<SVGSVGElement> & { dimensione?: number };

/** An icon component from its SVG drawing on a 24 × 24 grid. */
export function icona(tracciato: ReactNode) {
  return function Icona({ dimensione = 16, ...props }: PropsIcona) {
    return (
      <svg
        width={dimensione}
        height={dimensione}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        {...props}
      >
        {tracciato}
      </svg>
    );
  };
}

export const IconaLucchetto = icona(
  <>
    <rect x="4" y="11" width="16" height="10" rx="2" />
    <path d="M8 11V7a4 4 0 0 1 8 0v4" />
  </>,
);
export const IconaCalendario = icona(
  <>
    <rect x="3" y="5" width="18" height="16" rx="2" />
    <path d="M16 3v4M8 3v4M3 10h18" />
  </>,
);
export const IconaChiudi = icona(<path d="M18 6 6 18M6 6l12 12" />);
export const IconaSu = icona(<path d="m6 15 6-6 6 6" />);
export const IconaGiu = icona(<path d="m6 9 6 6 6-6" />);
export const IconaSinistra = icona(<path d="m15 18-6-6 6-6" />);
export const IconaDestra = icona(<path d="m9 18 6-6-6-6" />);
export const IconaDoppiaSinistra = icona(<path d="m11 17-5-5 5-5M18 17l-5-5 5-5" />);
export const IconaDoppiaDestra = icona(<path d="m6 17 5-5-5-5M13 17l5-5-5-5" />);
export const IconaAttenzione = icona(
  <>
    <path d="M10.3 3.9 1.8 18a2 2 0 0 0 1.7 3h17a2 2 0 0 0 1.7-3L13.7 3.9a2 2 0 0 0-3.4 0z" />
    <path d="M12 9v4M12 17h.01" />
  </>,
);
export const IconaFileNuovo = icona(
  <>
    <path d="M14 3H6a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9z" />
    <path d="M14 3v6h6M12 12v6M9 15h6" />
  </>,
);
export const IconaCartella = icona(
  <path d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z" />,
);
export const IconaFoglio = icona(
  <>
    <rect x="3" y="3" width="18" height="18" rx="2" />
    <path d="M3 9h18M3 15h18M9 3v18" />
  </>,
);
export const IconaColonne = icona(
  <>
    <rect x="3" y="3" width="18" height="18" rx="2" />
    <path d="M9 3v18M15 3v18" />
  </>,
);
export const IconaViste = icona(<path d="M19 21l-7-4-7 4V5a2 2 0 0 1 2-2h10a2 2 0 0 1 2 2z" />);
export const IconaManiglia = icona(
  <>
    <circle cx="9" cy="6" r="1" />
    <circle cx="15" cy="6" r="1" />
    <circle cx="9" cy="12" r="1" />
    <circle cx="15" cy="12" r="1" />
    <circle cx="9" cy="18" r="1" />
    <circle cx="15" cy="18" r="1" />
  </>,
);
export const IconaCestino = icona(<path d="M3 6h18M8 6V4h8v2M19 6l-1 14H6L5 6M10 11v6M14 11v6" />);
export const IconaMatita = icona(<path d="M17 3l4 4L7 21H3v-4z" />);
export const IconaConferma = icona(<path d="M20 6 9 17l-5-5" />);
export const IconaNote = icona(<path d="M21 15a2 2 0 0 1-2 2H7l-4 4V5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2z" />);
export const IconaAvvia = icona(<path d="M7 4v16l13-8z" />);
export const IconaRiapri = icona(<path d="M3 12a9 9 0 1 0 3-6.7L3 8M3 3v5h5" />);
export const IconaArchivio = icona(
  <>
    <rect x="2" y="3" width="20" height="5" rx="1" />
    <path d="M4 8v11a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V8M10 12h4" />
  </>,
);
