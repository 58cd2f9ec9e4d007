// One chart drawn with recharts from its description. Thin on purpose: every
// look that binds (series order, colours, dashes, markers, bands, margins)
// comes from the description; this file decides only what the description
// leaves open. SVG throughout, so the chart stays sharp in print and is
// readable in tests; animation off, so a redraw is immediate.
import { memo, useMemo } from "react";
import {
  Bar,
  CartesianGrid,
  ComposedChart,
  Legend,
  Line,
  ReferenceArea,
  ReferenceLine,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { formatoData, formatoEuroIntero, formatoNumero2 } from "../../servizi/formati/formato";
import type { DescrizioneGrafico, SerieGrafico } from "./descrizione";

/** The legend on top: 8 px from the edge, 24 px between items. */
const LEGENDA_DAL_BORDO = 8;
const LEGENDA_TRA_VOCI = 24;

function Legenda({ serie, colore }: { serie: readonly SerieGrafico[]; colore: string }) {
  return (
    <ul className="legenda-grafico" style={{ gap: LEGENDA_TRA_VOCI, color: colore }}>
      {serie.map((s) => (
        <li key={s.chiave}>
          <svg width="18" height="10" aria-hidden="true">
            {s.tipo === "barre" ? (
              <rect x="3" y="0" width="12" height="10" fill={s.colore} />
            ) : (
              <line x1="0" y1="5" x2="18" y2="5" stroke={s.colore} strokeWidth="2" strokeDasharray={s.tratteggio} />
            )}
          </svg>
          {s.nome}
        </li>
      ))}
    </ul>
  );
}

// The chart's rows, one per category. Kept while the categories and series
// are the same, so that a description with only new lines does not make the
// library lay the series out again.
function useRighe({ categorie, serie }: DescrizioneGrafico) {
  return useMemo(
    () =>
      categorie.map((categoria, i) => {
        const riga: Record<string, string | number | null> = { categoria };
        for (const s of serie) riga[s.chiave] = s.valori[i] ?? null;
        return riga;
      }),
    [categorie, serie],
  );
}

// Drawn again only for a new description.
export default memo(function GraficoRecharts({ descrizione: d }: { descrizione: DescrizioneGrafico }) {
  const formato = d.unita === "euro" ? formatoEuroIntero : formatoNumero2;
  const righe = useRighe(d);
  const testoAssi = { fill: d.colori.testo, fontSize: 11 };
  return (
    <ResponsiveContainer width="100%" height="100%">
      <ComposedChart data={righe} margin={d.margini}>
        <CartesianGrid stroke={d.colori.bordo} vertical={false} />
        <XAxis dataKey="categoria" tickFormatter={formatoData} tick={testoAssi} stroke={d.colori.bordo} />
        <YAxis tickFormatter={(v: number) => formato(v)} tick={testoAssi} stroke={d.colori.bordo} />
        {d.bande.map((b) => (
          <ReferenceArea key={`${b.da}-${b.a}`} y1={b.da} y2={b.a} fill={b.colore} fillOpacity={b.opacita} ifOverflow="hidden" />
        ))}
        {d.serie.map((s) =>
          s.tipo === "barre" ? (
            <Bar key={s.chiave} dataKey={s.chiave} name={s.nome} fill={s.colore} isAnimationActive={false} />
          ) : (
            <Line
              key={s.chiave}
              dataKey={s.chiave}
              name={s.nome}
              type="linear"
              stroke={s.colore}
              strokeWidth={2}
              strokeDasharray={s.tratteggio}
              dot={{ r: 2 }}
              isAnimationActive={false}
            />
          ),
        )}
        {d.linee.map((l) => (
          <ReferenceLine
            key={`${l.asse}-${l.valore}`}
            {...(l.asse === "x" ? { x: l.valore } : { y: l.valore })}
            stroke={l.colore}
            strokeDasharray={l.tratteggio}
            label={l.etichetta ? { value: l.etichetta, fill: l.colore, fontSize: 11, position: l.asse === "x" ? "top" : "insideTopRight" } : undefined}
            ifOverflow="extendDomain"
          />
        ))}
        <Legend
          verticalAlign="top"
          wrapperStyle={{ top: LEGENDA_DAL_BORDO }}
          content={() => <Legenda serie={d.serie} colore={d.colori.testo} />}
        />
        <Tooltip
          isAnimationActive={false}
          labelFormatter={(data) => formatoData(String(data))}
          formatter={(valore) => (typeof valore === "number" ? formato(valore) : "—")}
        />
      </ComposedChart>
    </ResponsiveContainer>
  );
});
