// Building blocks the built-in templates share: signature sets, the
// revision history, abbreviations, test-step and deviation tables and the
// whole frame of a qualification protocol.
import type { Firma } from "./tipi";

const firma = (role: string, name = "", date = ""): Firma => ({ role, name, date });

export const INTERRUZIONE_PAGINA = "<!-- pagebreak -->";

export const FIRME_SPECIFICA: readonly Firma[] = [
  firma("Prepared by (Author)", "{{author}}"),
  firma("Reviewed by (Engineering)"),
  firma("Approved by (System Owner)"),
  firma("Approved by (Quality Assurance)"),
];

export const FIRME_PROVA: readonly Firma[] = [
  firma("Executed by (Supplier)"),
  firma("Witnessed by (Customer)"),
  firma("Approved by (Quality Assurance)"),
];

export { firma };

export const STORIA_REVISIONI = `## Revision history

| Rev. | Date | Description of change | Author |
| --- | --- | --- | --- |
| {{revision}} | {{date}} | First issue | {{author}} |`;

export const ABBREVIAZIONI = `## Abbreviations

| Term | Definition |
| --- | --- |
| GMP | Good Manufacturing Practice |
| GAMP | Good Automated Manufacturing Practice |
| QA | Quality Assurance |
| | |`;

export const PASSI_PROVA = `| Step | Test description | Acceptance criteria | Actual result | Pass / Fail | Initials | Date |
| --- | --- | --- | --- | --- | --- | --- |
| 1 | | | | | | |
| 2 | | | | | | |
| 3 | | | | | | |`;

/** The deviations section of a protocol, numbered `numero`. */
export const deviazioni = (numero: number) => `## ${numero}. Deviations and punch items

| No. | Test ref. | Description | Classification (Critical / Major / Minor) | Action | Owner | Closed (Date) |
| --- | --- | --- | --- | --- | --- | --- |
| | | | | | | |`;

/** A protocol's test section: a heading, a hint and the test-step table. */
export function sezioneProva(titolo: string, indicazione: string): string {
  return `### ${titolo}\n\n*${indicazione}*\n\n${PASSI_PROVA}`;
}

/** The frame every qualification protocol (DQ, IQ, OQ, PQ) shares. */
export function protocolloQualifica(p: {
  titolo: string;
  sigla: string;
  obiettivo: string;
  prove: readonly string[];
}): string {
  return `# ${p.titolo} Protocol

${STORIA_REVISIONI}

${INTERRUZIONE_PAGINA}

## 1. Objective

${p.obiettivo} This protocol is executed in accordance with EU GMP Annex 15.

## 2. Scope

| | |
| --- | --- |
| System | |
| Tag / equipment no. | |
| Location | |
| Project | {{project}} |

## 3. Responsibilities

| Function | Responsibility |
| --- | --- |
| Validation | Prepares the protocol, coordinates its execution and writes the report. |
| Engineering / Supplier | Provides documentation and support, executes the tests. |
| Quality Assurance | Approves the protocol and the report, assesses deviations. |

## 4. References

| Document | Number | Revision |
| --- | --- | --- |
| User Requirement Specification | | |
| | | |

${ABBREVIAZIONI}

## 5. Pre-requisites

- [ ] The protocol is approved before execution.
- [ ] The personnel executing the tests is trained.
- [ ] The test instruments are calibrated.
- [ ] The previous qualification stage is closed or its open items are assessed.

## 6. Test instruments

| Instrument | Identification | Calibration due |
| --- | --- | --- |
| | | |

## 7. Tests

${p.prove.join("\n\n")}

${deviazioni(8)}

## 9. Acceptance criteria

The ${p.sigla} is accepted when all tests are passed or every deviation has been assessed, documented and approved by Quality Assurance.

## 10. Conclusion

- [ ] Accepted
- [ ] Accepted with deviations
- [ ] Not accepted

## 11. Attachments

1. `;
}
