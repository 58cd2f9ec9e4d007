// The style sheet at the head of every report: an A4 page box on screen, a
// plain page when printed.

export const stileReport = `
* { box-sizing: border-box; }
body { font-family: "Segoe UI", Arial, sans-serif; color: #111827; margin: 0; background: #e5e7eb; }
.pagina { background: #fff; width: 210mm; min-height: 297mm; margin: 8mm auto; padding: 18mm; position: relative; }
h1 { font-size: 18px; margin: 0 0 4px; }
h2 { font-size: 14px; border-bottom: 1px solid #d1d5db; padding-bottom: 4px; margin-top: 20px; }
.intestazione { display: flex; justify-content: space-between; align-items: flex-start; border-bottom: 2px solid #111827; padding-bottom: 8px; margin-bottom: 12px; }
.intestazione .meta { font-size: 11px; color: #4b5563; text-align: right; }
.provvisorio { position: fixed; top: 40%; left: 10%; font-size: 48px; color: rgba(220,38,38,0.25); transform: rotate(-20deg); font-weight: bold; pointer-events: none; }
.sezione { break-inside: avoid; page-break-inside: avoid; margin-bottom: 8px; }
.kpi-grid { display: grid; grid-template-columns: repeat(4, 1fr); gap: 8px; }
.kpi-card { border: 1px solid #d1d5db; border-radius: 4px; padding: 6px 8px; break-inside: avoid; page-break-inside: avoid; }
.kpi-sigla { font-size: 10px; text-transform: uppercase; color: #6b7280; margin: 0; }
.kpi-valore { font-size: 15px; font-weight: 600; margin: 2px 0; }
.kpi-lettura { font-size: 9px; color: #6b7280; margin: 0; }
table { width: 100%; border-collapse: collapse; font-size: 11px; margin-top: 6px; break-inside: avoid; page-break-inside: avoid; }
th, td { border-bottom: 1px solid #e5e7eb; padding: 3px 6px; text-align: left; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
tr.totale { font-weight: 600; border-top: 2px solid #111827; }
.avviso { color: #92400e; font-size: 11px; }
.muto { color: #6b7280; font-size: 11px; }
.contenuto-ricco { font-size: 12px; }
.contenuto-ricco p { margin: 4px 0; }
.contenuto-ricco h1, .contenuto-ricco h2, .contenuto-ricco h3, .contenuto-ricco h4, .contenuto-ricco h5, .contenuto-ricco h6 { margin: 8px 0 4px; font-weight: 600; border: 0; padding: 0; }
.contenuto-ricco h1 { font-size: 15px; }
.contenuto-ricco h2 { font-size: 14px; }
.contenuto-ricco h3, .contenuto-ricco h4, .contenuto-ricco h5, .contenuto-ricco h6 { font-size: 12px; }
.contenuto-ricco ul, .contenuto-ricco ol { margin: 4px 0; padding-left: 20px; }
.contenuto-ricco blockquote { margin: 4px 0; padding-left: 8px; border-left: 2px solid #d1d5db; color: #4b5563; }
.contenuto-ricco code { background: #f3f4f6; padding: 1px 4px; border-radius: 3px; font-size: 0.9em; }
.contenuto-ricco pre { margin: 4px 0; overflow-x: auto; background: #f3f4f6; padding: 6px; border-radius: 4px; }
.contenuto-ricco pre code { background: none; padding: 0; }
.contenuto-ricco hr { margin: 8px 0; border: 0; border-top: 1px solid #d1d5db; }
.contenuto-ricco table { margin: 4px 0; width: 100%; border-collapse: collapse; font-size: 0.95em; }
.contenuto-ricco th, .contenuto-ricco td { border: 1px solid #d1d5db; padding: 2px 6px; text-align: left; }
.contenuto-ricco th { background: #f3f4f6; font-weight: 600; }
.contenuto-ricco img { max-width: 100%; }
.contenuto-ricco a { color: inherit; text-decoration: underline; }
.grafico svg { max-width: 100%; }
footer.piede-pagina { font-size: 9px; color: #6b7280; text-align: center; margin-top: 16px; border-top: 1px solid #e5e7eb; padding-top: 4px; }
.sezione.allegato { margin-top: 24px; padding-top: 12px; border-top: 2px solid #111827; }
@media print {
  body { background: #fff; }
  .pagina { margin: 0; box-shadow: none; width: auto; min-height: 0; }
  .sezione.allegato { break-before: page; page-break-before: always; border-top: 0; padding-top: 0; }
  @page { size: A4; margin: 18mm; }
}
`;
