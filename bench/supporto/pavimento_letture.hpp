/*
 * Holds four SQL texts as compile-time constants, each giving one row with one column of JSON. The
 * first three return an array with an object per task, the last a single object holding four
 * arrays. In each array a subquery builds one object per row and the aggregate around it collects
 * them. The json() around a row keeps the object from being quoted as a string, and the CASE
 * branches that yield 'true' or 'false' turn SQLite's integers into JSON booleans.
 */
#pragma once
// The floor of the big reads as a fresh process: the sqlite3 CLI running the
// same joins over the plan file, its JSON written by SQLite itself. Each
// statement gives the same text as its command on the generator's plans
// (keys, order, number forms), so the two are compared byte for byte as
// well as in time. A plan file holds one project, so no statement filters on it.
#include <string_view>

namespace orvanta::bench {

// Casting the UID orders numbers by value, so "9" comes before "10"; text that does not start with
// a number casts to 0, and the plain UID breaks ties. The left join keeps a task without a WBS
// node and gives it a null "wbs".
inline constexpr std::string_view kPavimentoElencaTask = R"sql(
SELECT json_group_array(json(riga)) FROM (
  SELECT json_object('id', t.id, 'uid', t.uid_source, 'nome', t.name, 'wbs', w.code, 'inizio', t.start_planned,
                     'fine', t.finish_planned, 'durataGiorni', t.duration_planned_days,
                     'milestone', json(CASE WHEN t.is_milestone THEN 'true' ELSE 'false' END),
                     'riepilogo', json(CASE WHEN t.is_summary THEN 'true' ELSE 'false' END)) AS riga
  FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id ORDER BY CAST(t.uid_source AS INTEGER), t.uid_source);
)sql";

// The snapshot and the startup baseline are chosen per task: the newest that holds a row for it,
// so a task absent from the latest one takes the one before. Predecessors become one text in UID
// order. A plain FS link is the bare UID, "12"; an SS link without lag is "12SS"; an FS link with
// 240 minutes is 240 / 480 = 0.5 days, "12FS+0.5g". Without links the text is empty, not null.
inline constexpr std::string_view kPavimentoTaskEvmElenco = R"sql(
SELECT json_group_array(json(riga)) FROM (
  SELECT json_object('id', t.id, 'uid', t.uid_source, 'nome', t.name, 'wbs', w.code, 'filone', ws.name,
    'metodoEv', t.ev_method, 'inizioPianificato', t.start_planned, 'finePianificata', t.finish_planned,
    'inizioBaseline', bt.start, 'fineBaseline', bt.finish,
    'pctReale', (SELECT st.pct_complete FROM snapshot_task st JOIN status_snapshot s ON s.id = st.snapshot_id
                 WHERE st.task_id = t.id AND s.project_id = t.project_id ORDER BY s.status_date DESC, s.id DESC LIMIT 1),
    'floatDays', t.float_days,
    'critico', json(CASE WHEN t.is_critical THEN 'true' ELSE 'false' END),
    'riepilogo', json(CASE WHEN t.is_summary THEN 'true' ELSE 'false' END),
    'milestone', json(CASE WHEN t.is_milestone THEN 'true' ELSE 'false' END),
    'kanbanBoardId', kb.id, 'kanbanBoardNome', kb.name,
    'predecessori', coalesce((SELECT group_concat(voce, ', ') FROM (
        SELECT p2.uid_source || CASE WHEN d.lag_minutes != 0 THEN d.type || printf('%+g', d.lag_minutes / 480.0) || 'g'
                                     WHEN d.type = 'FS' THEN '' ELSE d.type END AS voce
        FROM dependency d JOIN task p2 ON p2.id = d.pred_id WHERE d.succ_id = t.id
        ORDER BY CAST(p2.uid_source AS INTEGER), p2.uid_source)), ''),
    'durataGiorni', t.duration_planned_days, 'padreUid', p.uid_source) AS riga
  FROM task t LEFT JOIN task p ON p.id = t.parent_task_id LEFT JOIN wbs w ON w.id = t.wbs_id
  LEFT JOIN workstream ws ON ws.id = t.workstream_id LEFT JOIN kanban_board kb ON kb.id = t.kanban_board_id
  LEFT JOIN baseline_task bt ON bt.task_id = t.id AND bt.baseline_id =
    (SELECT MAX(b.id) FROM baseline_task bb JOIN baseline b ON b.id = bb.baseline_id WHERE bb.task_id = t.id AND b.kind = 'startup')
  ORDER BY CAST(t.uid_source AS INTEGER), t.uid_source);
)sql";

// Here one baseline and one snapshot serve the whole list, so a task missing from them gets null
// baseline dates and a pct of 0. The scelta row exists even when both choices are null, which
// keeps the cross join from dropping the tasks. Levels start at 0 for tasks without a parent and
// stop at 20; a task the recursion does not reach also shows 0. Predecessors are an array, and the
// link type is written even for FS: "12FS".
inline constexpr std::string_view kPavimentoGanttElenco = R"sql(
WITH RECURSIVE livelli(id, livello) AS (
  SELECT id, 0 FROM task WHERE parent_task_id IS NULL
  UNION ALL SELECT t.id, l.livello + 1 FROM task t JOIN livelli l ON t.parent_task_id = l.id WHERE l.livello < 20),
scelta(baseline_id, snapshot_id) AS (
  SELECT (SELECT id FROM baseline WHERE kind = 'startup' ORDER BY id DESC LIMIT 1),
         (SELECT id FROM status_snapshot ORDER BY status_date DESC, id DESC LIMIT 1))
SELECT json_group_array(json(riga)) FROM (
  SELECT json_object('id', t.id, 'uid', t.uid_source, 'nome', t.name, 'wbs', w.code, 'inizio', t.start_planned,
    'fine', t.finish_planned, 'inizioBaseline', bt.start, 'fineBaseline', bt.finish,
    'durataGiorni', t.duration_planned_days,
    'critico', json(CASE WHEN t.is_critical THEN 'true' ELSE 'false' END),
    'riepilogo', json(CASE WHEN t.is_summary THEN 'true' ELSE 'false' END),
    'milestone', json(CASE WHEN t.is_milestone THEN 'true' ELSE 'false' END),
    'pct', coalesce(st.pct_complete, 0) * 100.0,
    'predecessori', json((SELECT json_group_array(voce) FROM (
        SELECT p2.uid_source || d.type || CASE WHEN d.lag_minutes != 0 THEN printf('%+g', d.lag_minutes / 480.0) || 'g' ELSE '' END AS voce
        FROM dependency d JOIN task p2 ON p2.id = d.pred_id WHERE d.succ_id = t.id
        ORDER BY CAST(p2.uid_source AS INTEGER), p2.uid_source))),
    'livello', coalesce(l.livello, 0)) AS riga
  FROM task t CROSS JOIN scelta LEFT JOIN wbs w ON w.id = t.wbs_id LEFT JOIN livelli l ON l.id = t.id
  LEFT JOIN baseline_task bt ON bt.baseline_id = scelta.baseline_id AND bt.task_id = t.id
  LEFT JOIN snapshot_task st ON st.snapshot_id = scelta.snapshot_id AND st.task_id = t.id
  ORDER BY CAST(t.uid_source AS INTEGER), t.uid_source);
)sql";

// The CROSS JOIN inside "righe" makes SQLite walk snapshot_task first and look up the task from
// it. That subquery has no ORDER BY, so its order comes from this walk, and a plain JOIN could
// change the text. The baseline cost comes from the newest startup baseline holding the task, or
// is 0.0.
inline constexpr std::string_view kPavimentoDatiMonitoraggio = R"sql(
SELECT json_object(
  'wbs', (SELECT json_group_array(json(r)) FROM (SELECT json_object('codice', code, 'budget', bac) AS r FROM wbs ORDER BY code)),
  'task', (SELECT json_group_array(json(r)) FROM (
     SELECT json_object('uid', t.uid_source, 'wbs', w.code, 'filone', ws.name,
       'riepilogo', json(CASE WHEN t.is_summary THEN 'true' ELSE 'false' END),
       'inizio', t.start_planned, 'fine', t.finish_planned,
       'costoBaseline', coalesce((SELECT bt.cost FROM baseline_task bt JOIN baseline b ON b.id = bt.baseline_id
                                  WHERE bt.task_id = t.id AND b.kind = 'startup' ORDER BY b.id DESC LIMIT 1), 0.0)) AS r
     FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id LEFT JOIN workstream ws ON ws.id = t.workstream_id
     ORDER BY CAST(t.uid_source AS INTEGER), t.uid_source)),
  'snapshot', (SELECT json_group_array(json(r)) FROM (
     SELECT json_object('data', s.status_date, 'etichetta', s.label, 'sorgente', s.source,
       'righe', (SELECT json_group_array(json(x)) FROM (
          SELECT json_object('uid', t.uid_source, 'pct', coalesce(st.pct_complete, 0.0), 'ac', coalesce(st.ac_cost, 0.0)) AS x
          FROM snapshot_task st CROSS JOIN task t ON t.id = st.task_id WHERE st.snapshot_id = s.id))) AS r
     FROM status_snapshot s ORDER BY s.status_date, s.id)),
  'checkpoint', (SELECT json_group_array(json(r)) FROM (
     SELECT json_object('data', date, 'nota', note, 'pctPianificato', pct_planned, 'pctReale', pct_actual, 'ac', ac) AS r
     FROM project_checkpoint ORDER BY ordine)));
)sql";

}  // namespace orvanta::bench
