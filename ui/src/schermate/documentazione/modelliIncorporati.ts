// The seventeen built-in templates, read-only, in list order. Their bodies
// are markdown built from the shared blocks; none carries its own header or
// footer, so documents made from them take the letterhead's.
import {
  ABBREVIAZIONI,
  deviazioni,
  FIRME_PROVA,
  FIRME_SPECIFICA,
  INTERRUZIONE_PAGINA as PB,
  PASSI_PROVA,
  STORIA_REVISIONI as RH,
  firma,
  protocolloQualifica,
  sezioneProva,
} from "./blocchiModelli";
import type { Firma, PosizioneFirme, TemplateDocumento } from "./tipi";

function modello(
  id: string,
  nome: string,
  categoria: string,
  titolo: string,
  prefissoCodice: string,
  firme: readonly Firma[],
  posizioneFirme: PosizioneFirme,
  descrizione: string,
  corpo: string,
): TemplateDocumento {
  return { chiave: `builtin:${id}`, nome, categoria, descrizione, titolo, prefissoCodice, posizioneFirme, firme: [...firme], corpo };
}

const VERBALE = `# {{title}}

| | |
| --- | --- |
| Project | {{project}} |
| Date | {{date}} |
| Time | |
| Location | |
| Chair | |
| Minutes taken by | {{author}} |

## Attendees

| Name | Company / Function | Present |
| --- | --- | --- |
| | | |

## Agenda

1. Opening and approval of the previous minutes
2. Progress since the last meeting
3. Open points
4. Any other business

## Discussion

### 1. Opening and approval of the previous minutes

### 2. Progress since the last meeting

### 3. Open points

### 4. Any other business

## Decisions

-

## Action items

| No. | Action | Owner | Due date |
| --- | --- | --- | --- |
| 1 | | | |

## Next meeting

Date, time and place of the next meeting.`;

const requisiti = (n: number, titolo: string, righe: string) => `### 3.${n} ${titolo}

| ID | Requirement | M / D / I |
| --- | --- | --- |
${righe}`;

const URS = `# {{title}}

${RH}

${PB}

## 1. Introduction

### 1.1 Purpose

This document states the user requirements for the system of project {{project}}.

### 1.2 Scope

*Describe the system boundaries and what is excluded.*

### 1.3 Requirement conventions

Each requirement is classified as **M** (mandatory), **D** (desirable) or **I** (information only), and numbered for traceability.

${ABBREVIAZIONI.replace("## Abbreviations", "### 1.4 Abbreviations")}

## 2. Process description

*Describe the process the system supports, its inputs and outputs.*

## 3. Requirements

${requisiti(1, "Process requirements", "| URS-001 | The system shall … | M |")}

${requisiti(2, "Functional requirements", "| URS-101 | The system shall … | M |")}

${requisiti(3, "GMP requirements", "| URS-201 | Product-contact parts shall be made of materials that do not react with the product. | M |")}

${requisiti(4, "Data integrity requirements", "| URS-301 | Every GMP record shall carry an audit trail that cannot be disabled. | M |\n| URS-302 | Users shall sign in with a personal account. | M |")}

${requisiti(5, "Safety and environment requirements", "| URS-401 | The system shall comply with the applicable machine safety rules. | M |")}

${requisiti(6, "Documentation requirements", "| URS-501 | The supplier shall deliver the FDS, the hardware and software design document and the test protocols. | M |")}

${requisiti(7, "Maintenance and support requirements", "| URS-601 | Spare parts shall be available for at least ten years. | D |")}

## 4. Glossary and references

| Document | Number |
| --- | --- |
| | |`;

const FDS = `# {{title}}

${RH}

${PB}

## 1. Introduction

This document describes how the system meets the user requirements.

## 2. System overview

## 3. Operating modes

| Mode | Description | Access level |
| --- | --- | --- |
| Automatic | | |
| Manual | | |
| Maintenance | | |

## 4. Functional description

### 4.1 Sequences

### 4.2 Control loops

### 4.3 Interlocks

| ID | Condition | Action |
| --- | --- | --- |
| | | |

## 5. Alarms

| ID | Alarm | Priority | Action |
| --- | --- | --- | --- |
| | | | |

## 6. HMI

## 7. Data management

## 8. Interfaces

## 9. URS traceability

| URS ID | FDS section |
| --- | --- |
| URS-001 | |`;

const DS = `# {{title}}

${RH}

${PB}

## 1. Introduction

## 2. Hardware design

### 2.1 Architecture

### 2.2 Components

| Tag | Description | Manufacturer | Model |
| --- | --- | --- | --- |
| | | | |

### 2.3 I/O list

| Tag | Type | Signal | Range |
| --- | --- | --- | --- |
| | | | |

### 2.4 Network

## 3. Software design

### 3.1 Environment

### 3.2 Modules

### 3.3 Parameters

### 3.4 Security levels

| Level | Role | Rights |
| --- | --- | --- |
| | | |

## 4. Configuration management`;

const FAT = `# {{title}}

${RH}

${PB}

## 1. Objective

This protocol verifies at the supplier's premises, before shipment, that the system meets its agreed requirements.

## 2. Test information

| | |
| --- | --- |
| Project | {{project}} |
| Supplier | |
| Test location | |
| Test dates | |

## 3. References

| Document | Number | Revision |
| --- | --- | --- |
| | | |

## 4. Test personnel

| Name | Company | Function | Signature |
| --- | --- | --- | --- |
| | | | |

## 5. Documentation check

${PASSI_PROVA}

## 6. Visual check

${PASSI_PROVA}

## 7. Functional tests

${sezioneProva("7.1 Operating modes", "Start, stop and switch between modes.")}

${sezioneProva("7.2 Sequences", "Run each sequence to its end.")}

${sezioneProva("7.3 Alarms and interlocks", "Force each alarm and check the reaction.")}

${sezioneProva("7.4 Data and reports", "Check records, audit trail and printouts.")}

${deviazioni(8)}

## 9. Conclusion

- [ ] All tests passed
- [ ] Shipment released with the punch items listed
- [ ] Shipment not released`;

const SAT = `# {{title}}

${RH}

${PB}

## 1. Objective

This protocol verifies on site, after installation, that the system works with its utilities and connections.

## 2. Test information

| | |
| --- | --- |
| Project | {{project}} |
| Site | |
| Test dates | |

## 3. Pre-requisites

- [ ] FAT report approved
- [ ] Installation completed

## 4. Installation check

${PASSI_PROVA}

## 5. FAT punch items verification

| No. | Punch item | Verified |
| --- | --- | --- |
| | | |

## 6. Functional tests

${sezioneProva("6.1 Utilities and connections", "Check every utility and connection.")}

${sezioneProva("6.2 Integrated operation", "Run the system with the plant.")}

${sezioneProva("6.3 Alarms and interlocks", "Force each site alarm.")}

${deviazioni(7)}

## 8. Conclusion

- [ ] All tests passed
- [ ] Released with the punch items listed
- [ ] Not released`;

const qualifica = (titolo: string, sigla: string, obiettivo: string, prove: [string, string][]) =>
  protocolloQualifica({
    titolo,
    sigla,
    obiettivo,
    prove: prove.map(([t, i], n) => sezioneProva(`7.${n + 1} ${t}`, i)),
  });

const DQ = qualifica("Design Qualification", "DQ", "To document that the proposed design meets the URS.", [
  ["URS compliance review", "Compare every URS requirement with the design documents."],
  ["GMP design review", "Check materials, cleanability and data integrity of the design."],
]);

const IQ = qualifica("Installation Qualification", "IQ", "To document that the system is installed as designed.", [
  ["Documentation", "Check that the documentation is complete and current."],
  ["Components and materials", "Check components and product-contact materials."],
  ["Utilities", "Check the utility connections."],
  ["Instrument calibration", "Check the calibration certificates."],
  ["Software installation", "Check versions and backups of the installed software."],
]);

const OQ = qualifica("Operational Qualification", "OQ", "To document that the system operates as intended over its operating ranges.", [
  ["Operating functions", "Run every operating function."],
  ["Alarms and interlocks", "Force each alarm and interlock."],
  ["Operating ranges and worst case", "Run at the limits of the operating ranges."],
  ["Access control and audit trail", "Check user levels and the audit trail."],
  ["Power failure and recovery", "Cut the power and check the recovery."],
]);

const PQ = qualifica("Performance Qualification", "PQ", "To document that the system performs consistently under routine conditions.", [
  ["Test runs", "Run three consecutive batches with product or simulant."],
  ["Sampling and analysis", "Sample and analyse as planned."],
]);

const VMP = `# {{title}}

${RH}

${PB}

## 1. Introduction

## 2. Validation policy

## 3. Organisation

| Function | Responsibility |
| --- | --- |
| Validation | |
| Quality Assurance | |
| Engineering | |

## 4. Validation approach

## 5. Systems in scope

| System | GMP impact | Qualification stages |
| --- | --- | --- |
| | | |

## 6. Documentation

## 7. Schedule

| Activity | Start | End |
| --- | --- | --- |
| | | |

## 8. Change control and deviations

## 9. Maintaining the validated state`;

const RISCHIO = `# {{title}}

${RH}

${PB}

## 1. Objective and scope

## 2. Team

| Name | Function |
| --- | --- |
| | |

## 3. Method

Each failure mode is scored for severity (S), occurrence (O) and detectability (D), each from 1 to 5. The risk priority number is RPN = S × O × D: acceptable up to 12, mitigation recommended from 13 to 36, mitigation required above 36.

## 4. Risk analysis

| ID | Function | Failure mode | Effect | S | O | D | RPN | Mitigation |
| --- | --- | --- | --- | --- | --- | --- | --- | --- |
| 1 | | | | | | | | |

## 5. Conclusion`;

const RTM = `# {{title}}

${RH}

## 1. Purpose

## 2. References

## 3. Matrix

| URS ID | FDS | HDS/SDS | FAT | SAT | IQ | OQ | PQ | Status |
| --- | --- | --- | --- | --- | --- | --- | --- | --- |
| URS-001 | | | | | | | | |

## 4. Open items`;

const CAMBIO = `# {{title}}

| | |
| --- | --- |
| Change no. | {{doc_code}} |
| Date | {{date}} |
| Requester | {{author}} |
| Project | {{project}} |
| Type | Permanent / Temporary |

## Description of the change

## Justification

## Impact assessment

| Area | Impact | Comment |
| --- | --- | --- |
| Validation status | | |
| Documentation | | |
| Training | | |

## Risk classification

- [ ] Minor
- [ ] Major
- [ ] Critical

## Implementation plan

| No. | Action | Owner | Due date |
| --- | --- | --- | --- |
| 1 | | | |

## Effectiveness check`;

const DEVIAZIONE = `# {{title}}

| | |
| --- | --- |
| Deviation no. | {{doc_code}} |
| Date of event | |
| Date reported | {{date}} |
| Reported by | {{author}} |
| Area | |
| Related document | |

## Description of the event

## Immediate actions

## Classification

- [ ] Minor
- [ ] Major
- [ ] Critical

## Investigation and root cause

## Impact on product and validated state

## CAPA

| No. | Corrective / preventive action | Owner | Due date | Closed |
| --- | --- | --- | --- | --- |
| 1 | | | | |

## Closure`;

const VSR = `# {{title}}

${RH}

${PB}

## 1. Objective

## 2. Scope

## 3. Executed protocols

| Protocol | Number | Result |
| --- | --- | --- |
| | | |

## 4. Deviations

| No. | Description | Status |
| --- | --- | --- |
| | | |

## 5. Open actions

## 6. Conclusion

- [ ] Released
- [ ] Released with restrictions
- [ ] Not released`;

export const MODELLI_INCORPORATI: readonly TemplateDocumento[] = [
  modello("meeting", "Meeting minutes", "meeting", "Minutes of meeting", "MOM",
    [firma("Minutes taken by", "{{author}}", "{{date}}"), firma("Approved by (Chair)")], "end",
    "Agenda, attendees, discussion, decisions and action items.", VERBALE),
  modello("urs", "URS — User Requirement Specification", "urs", "User Requirement Specification", "URS", FIRME_SPECIFICA, "start",
    "Process, functional, GMP and data-integrity requirements, numbered for traceability.", URS),
  modello("fds", "FDS — Functional Design Specification", "fds", "Functional Design Specification", "FDS", FIRME_SPECIFICA, "start",
    "How the system meets the URS: operating modes, sequences, alarms, interfaces.", FDS),
  modello("design", "HDS / SDS — Hardware & Software Design Specification", "design", "Hardware and Software Design Specification", "DS",
    FIRME_SPECIFICA, "start", "Hardware architecture, I/O list, software modules and configuration.", DS),
  modello("fat", "FAT — Factory Acceptance Test protocol", "fat", "Factory Acceptance Test Protocol", "FAT", FIRME_PROVA, "start",
    "Tests at the supplier's premises before shipment, with results and deviations.", FAT),
  modello("sat", "SAT — Site Acceptance Test protocol", "sat", "Site Acceptance Test Protocol", "SAT", FIRME_PROVA, "start",
    "Tests on site after installation: utilities, connections, integrated operation.", SAT),
  modello("dq", "DQ — Design Qualification", "qualification", "Design Qualification", "DQ", FIRME_SPECIFICA, "start",
    "Documented verification that the proposed design meets the URS.", DQ),
  modello("iq", "IQ — Installation Qualification", "qualification", "Installation Qualification", "IQ", FIRME_SPECIFICA, "start",
    "Installation, components, documentation, utilities and calibration checks.", IQ),
  modello("oq", "OQ — Operational Qualification", "qualification", "Operational Qualification", "OQ", FIRME_SPECIFICA, "start",
    "Functions, alarms, interlocks, security and data integrity over operating ranges.", OQ),
  modello("pq", "PQ — Performance Qualification", "qualification", "Performance Qualification", "PQ", FIRME_SPECIFICA, "start",
    "Consistent performance under routine conditions with product or simulant.", PQ),
  modello("vmp", "Validation Master Plan", "validation", "Validation Master Plan", "VMP", FIRME_SPECIFICA, "start",
    "Validation policy, organisation, systems in scope, approach and schedule.", VMP),
  modello("risk", "Risk assessment (FMEA)", "risk", "Risk Assessment", "RA", FIRME_SPECIFICA, "start",
    "Failure modes, severity × occurrence × detectability, mitigations (ICH Q9).", RISCHIO),
  modello("rtm", "Requirements Traceability Matrix", "traceability", "Requirements Traceability Matrix", "RTM", FIRME_SPECIFICA, "start",
    "Links each URS requirement to design and to its verification tests.", RTM),
  modello("change", "Change control request", "change", "Change Control Request", "CC",
    [firma("Requested by", "{{author}}", "{{date}}"), firma("Approved by (System Owner)"), firma("Approved by (Quality Assurance)")], "end",
    "Description, justification, impact assessment and approval of a change.", CAMBIO),
  modello("deviation", "Deviation report and CAPA", "deviation", "Deviation Report", "DEV",
    [firma("Reported by", "{{author}}", "{{date}}"), firma("Investigated by"), firma("Approved by (Quality Assurance)")], "end",
    "Event description, root cause, impact, corrective and preventive actions.", DEVIAZIONE),
  modello("vsr", "Validation / Qualification summary report", "validation", "Validation Summary Report", "VSR", FIRME_SPECIFICA, "start",
    "Results of executed protocols, deviations and final release statement.", VSR),
  modello("blank", "Blank document", "other", "New document", "DOC", [], "end",
    "Empty document with the letterhead only.", "# {{title}}"),
];
