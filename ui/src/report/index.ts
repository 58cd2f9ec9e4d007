// The printable report kit: escaping, sanitising, Markdown, SVG charts, the
// content hash, the style sheet, the document frame and the preview's
// export and print actions.
export * from "./escape";
export * from "./formati";
export * from "./sanifica";
export * from "./markdown";
export * from "./grafico";
export * from "./hash";
export * from "./stile";
export * from "./documento";
export * from "./azioni";
export * from "./AnteprimaReport";
