-- The schema of a project file at version 39 (PRAGMA user_version), generated
-- from the migrations by orvanta-schema: after adding a migration run
-- `make schema` and commit this file.

CREATE TABLE assignment (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    resource_id INTEGER NOT NULL REFERENCES resource(id) ON DELETE CASCADE,
    units REAL NOT NULL DEFAULT 1
, global_uid TEXT);

CREATE UNIQUE INDEX idx_assignment_global_uid ON assignment(global_uid);

CREATE INDEX idx_assignment_task ON assignment(task_id);

CREATE TRIGGER nota_eliminazione_assignment AFTER DELETE ON assignment BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('assignment', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE audit_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ts TEXT NOT NULL,
    user TEXT NOT NULL,
    entity TEXT NOT NULL,
    entity_id INTEGER NOT NULL,
    action TEXT NOT NULL,
    before_json TEXT,
    after_json TEXT
, local_seq INTEGER, pushed_in_package TEXT REFERENCES progress_package(package_uid), entity_global_uid TEXT);

CREATE INDEX idx_audit_log_entity ON audit_log(entity, entity_id);

CREATE UNIQUE INDEX idx_audit_log_local_seq ON audit_log(local_seq);

CREATE INDEX idx_audit_log_pushed_in_package ON audit_log(pushed_in_package);

CREATE TABLE baseline (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('stima', 'startup', 'altra')),
    created_at TEXT NOT NULL,
    locked INTEGER NOT NULL DEFAULT 0 CHECK (locked IN (0, 1)),
    bac_direct REAL,
    bac_indirect REAL,
    bac_contingency REAL,
    bac_total REAL
, archiviata INTEGER NOT NULL DEFAULT 0 CHECK (archiviata IN (0, 1)), created_by TEXT, global_uid TEXT);

CREATE UNIQUE INDEX idx_baseline_global_uid ON baseline(global_uid);

CREATE TRIGGER nota_eliminazione_baseline AFTER DELETE ON baseline BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER trg_baseline_no_delete_if_locked
BEFORE DELETE ON baseline
WHEN OLD.locked = 1
BEGIN
    SELECT RAISE(ABORT, 'baseline bloccata: non può essere eliminata');
END;

CREATE TRIGGER trg_baseline_no_update_if_locked
BEFORE UPDATE ON baseline
WHEN OLD.locked = 1 AND NEW.locked = 1 AND NOT (
    OLD.archiviata = 0 AND NEW.archiviata = 1
    AND NEW.name IS OLD.name
    AND NEW.kind IS OLD.kind
    AND NEW.created_at IS OLD.created_at
    AND NEW.bac_direct IS OLD.bac_direct
    AND NEW.bac_indirect IS OLD.bac_indirect
    AND NEW.bac_contingency IS OLD.bac_contingency
    AND NEW.bac_total IS OLD.bac_total
)
BEGIN
    SELECT RAISE(ABORT, 'baseline bloccata: creare una change_request per modificarla');
END;

CREATE TABLE baseline_scope (
    baseline_id INTEGER NOT NULL REFERENCES baseline(id) ON DELETE CASCADE,
    wbs_id INTEGER NOT NULL REFERENCES wbs(id) ON DELETE CASCADE,
    included INTEGER NOT NULL DEFAULT 1 CHECK (included IN (0, 1)),
    note TEXT, global_uid TEXT,
    PRIMARY KEY (baseline_id, wbs_id)
);

CREATE UNIQUE INDEX idx_baseline_scope_global_uid ON baseline_scope(global_uid);

CREATE TRIGGER nota_eliminazione_baseline_scope AFTER DELETE ON baseline_scope BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline_scope', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE baseline_task (
    baseline_id INTEGER NOT NULL REFERENCES baseline(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    start TEXT,
    finish TEXT,
    duration REAL,
    work REAL,
    cost REAL, global_uid TEXT,
    PRIMARY KEY (baseline_id, task_id)
);

CREATE UNIQUE INDEX idx_baseline_task_global_uid ON baseline_task(global_uid);

CREATE INDEX idx_baseline_task_task ON baseline_task(task_id);

CREATE TRIGGER nota_eliminazione_baseline_task AFTER DELETE ON baseline_task BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline_task', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER trg_baseline_task_no_delete_if_locked
BEFORE DELETE ON baseline_task
WHEN (SELECT locked FROM baseline WHERE id = OLD.baseline_id) = 1
BEGIN
    SELECT RAISE(ABORT, 'baseline bloccata: baseline_task non eliminabile');
END;

CREATE TRIGGER trg_baseline_task_no_write_if_locked
BEFORE UPDATE ON baseline_task
WHEN (SELECT locked FROM baseline WHERE id = OLD.baseline_id) = 1
BEGIN
    SELECT RAISE(ABORT, 'baseline bloccata: baseline_task non modificabile');
END;

CREATE TABLE baseline_timephased (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    baseline_id INTEGER NOT NULL REFERENCES baseline(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    resource_id INTEGER REFERENCES resource(id) ON DELETE SET NULL,
    period_start TEXT NOT NULL,
    work REAL,
    cost REAL
, global_uid TEXT);

CREATE UNIQUE INDEX idx_baseline_timephased_global_uid ON baseline_timephased(global_uid);

CREATE INDEX idx_baseline_timephased_task ON baseline_timephased(baseline_id, task_id);

CREATE INDEX idx_baseline_timephased_task_id ON baseline_timephased(task_id);

CREATE TRIGGER nota_eliminazione_baseline_timephased AFTER DELETE ON baseline_timephased BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline_timephased', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE calendar (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    is_default INTEGER NOT NULL DEFAULT 0 CHECK (is_default IN (0, 1)),
    working_days_mask INTEGER NOT NULL DEFAULT 31
);

CREATE TABLE calendar_exception (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    calendar_id INTEGER NOT NULL REFERENCES calendar(id) ON DELETE CASCADE,
    date TEXT NOT NULL,
    is_working INTEGER NOT NULL CHECK (is_working IN (0, 1)),
    note TEXT
);

CREATE TABLE change_request (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    baseline_from_id INTEGER REFERENCES baseline(id),
    baseline_to_id INTEGER REFERENCES baseline(id),
    requested_at TEXT NOT NULL,
    approved_at TEXT,
    approved_by TEXT,
    reason TEXT NOT NULL,
    delta_cost REAL,
    delta_duration_days REAL,
    delta_scope_note TEXT
, requested_by TEXT, status TEXT NOT NULL DEFAULT 'pending'
    CHECK (status IN ('pending', 'approved', 'rejected')));

CREATE TABLE control_account (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    wbs_id INTEGER NOT NULL REFERENCES wbs(id) ON DELETE CASCADE,
    name TEXT NOT NULL
, global_uid TEXT);

CREATE UNIQUE INDEX idx_control_account_global_uid ON control_account(global_uid);

CREATE TRIGGER nota_eliminazione_control_account AFTER DELETE ON control_account BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('control_account', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE daily_report (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    report_date TEXT NOT NULL,
    note TEXT,
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, report_date)
);

CREATE UNIQUE INDEX idx_daily_report_global_uid ON daily_report(global_uid);

CREATE INDEX idx_daily_report_project ON daily_report(project_id);

CREATE TRIGGER nota_eliminazione_daily_report AFTER DELETE ON daily_report BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('daily_report', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE daily_report_field_def (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    field_type TEXT NOT NULL CHECK (field_type IN ('number', 'text', 'boolean', 'markdown')),
    active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)),
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, name)
);

CREATE UNIQUE INDEX idx_daily_report_field_def_global_uid ON daily_report_field_def(global_uid);

CREATE INDEX idx_daily_report_field_def_project ON daily_report_field_def(project_id);

CREATE TRIGGER nota_eliminazione_daily_report_field_def AFTER DELETE ON daily_report_field_def BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('daily_report_field_def', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE daily_report_field_value (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    daily_report_id INTEGER NOT NULL REFERENCES daily_report(id) ON DELETE CASCADE,
    field_id INTEGER NOT NULL REFERENCES daily_report_field_def(id) ON DELETE CASCADE,
    value TEXT,
    global_uid TEXT NOT NULL,
    UNIQUE (daily_report_id, field_id)
);

CREATE UNIQUE INDEX idx_daily_report_field_value_global_uid ON daily_report_field_value(global_uid);

CREATE INDEX idx_daily_report_field_value_project ON daily_report_field_value(project_id);

CREATE TRIGGER nota_eliminazione_daily_report_field_value AFTER DELETE ON daily_report_field_value BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('daily_report_field_value', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE data_quality_issue (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    snapshot_id INTEGER REFERENCES status_snapshot(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    severity TEXT NOT NULL CHECK (severity IN ('info', 'avviso', 'critico')),
    category TEXT NOT NULL CHECK (category IN (
        'baseline', 'metodo_ev', 'costi', 'date', 'perimetro', 'import', 'avanzamento', 'riserve', 'agile', 'flusso'
    )),
    task_id INTEGER REFERENCES task(id) ON DELETE CASCADE,
    wbs_id INTEGER REFERENCES wbs(id) ON DELETE CASCADE,
    scope_id INTEGER REFERENCES scope(id) ON DELETE CASCADE,
    message TEXT NOT NULL,
    suggestion TEXT,
    state TEXT NOT NULL DEFAULT 'aperta' CHECK (state IN ('aperta', 'accettata', 'risolta')),
    accepted_by TEXT,
    accepted_reason TEXT,
    accepted_at TEXT,
    resolved_at TEXT,
    source TEXT NOT NULL CHECK (source IN ('motore', 'import_workbook', 'import_piano', 'avanzamento', 'resync')),
    created_at TEXT NOT NULL,
    UNIQUE (project_id, snapshot_id, code, task_id, wbs_id)
);

CREATE INDEX idx_data_quality_issue_project ON data_quality_issue(project_id, state);

CREATE INDEX idx_data_quality_issue_task ON data_quality_issue(task_id);

CREATE TABLE dependency (
    pred_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    succ_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    type TEXT NOT NULL CHECK (type IN ('FS', 'SS', 'FF', 'SF')),
    lag_minutes INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (pred_id, succ_id)
);

CREATE INDEX idx_dependency_succ ON dependency(succ_id);

CREATE TABLE dirty_entity (
    entity TEXT NOT NULL,
    entity_id INTEGER NOT NULL, global_uid TEXT, always_commit INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (entity, entity_id)
);

CREATE TABLE documento (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    doc_code TEXT,
    revision TEXT NOT NULL DEFAULT '0',
    category TEXT NOT NULL DEFAULT 'other',
    state TEXT NOT NULL CHECK (state IN ('draft', 'in_review', 'approved', 'obsolete')) DEFAULT 'draft',
    body_md TEXT NOT NULL DEFAULT '',
    header_text TEXT NOT NULL DEFAULT '',
    footer_text TEXT NOT NULL DEFAULT '',
    signatures_json TEXT NOT NULL DEFAULT '[]',
    signatures_position TEXT NOT NULL CHECK (signatures_position IN ('start', 'end')) DEFAULT 'end',
    logo_data_url TEXT,
    show_logo INTEGER NOT NULL DEFAULT 1,
    template_key TEXT,
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    global_uid TEXT NOT NULL
);

CREATE INDEX idx_documento_elenco ON documento(project_id, updated_at, id, title, doc_code, revision, category, state, template_key, created_by, created_at);

CREATE UNIQUE INDEX idx_documento_global_uid ON documento(global_uid);

CREATE INDEX idx_documento_project ON documento(project_id);

CREATE TRIGGER nota_eliminazione_documento AFTER DELETE ON documento BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('documento', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE feed_batch (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    snapshot_id INTEGER NOT NULL REFERENCES status_snapshot(id),
    scope_id INTEGER REFERENCES scope(id),
    status_date TEXT NOT NULL,
    created_at TEXT NOT NULL,
    created_by INTEGER REFERENCES user_profile(id),
    channel TEXT NOT NULL CHECK (channel IN ('excel_msproject', 'excel_p6', 'csv_generico')),
    source_file_hash TEXT,
    schema_version INTEGER NOT NULL DEFAULT 1,
    applied_at TEXT,
    verified_at TEXT,
    verify_result_json TEXT
);

CREATE TABLE feed_batch_item (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    batch_id INTEGER NOT NULL REFERENCES feed_batch(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    uid_source TEXT NOT NULL,
    field TEXT NOT NULL,
    old_value TEXT,
    new_value TEXT
);

CREATE INDEX idx_feed_batch_item_batch ON feed_batch_item(batch_id);

CREATE INDEX idx_feed_batch_item_task ON feed_batch_item(task_id);

CREATE TABLE hub_sync_state (
    project_fingerprint TEXT PRIMARY KEY,
    last_known_hub_revision INTEGER NOT NULL DEFAULT 0,
    last_push_at TEXT,
    last_pull_at TEXT
);

CREATE TABLE import_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL CHECK (kind IN ('piano_xml', 'piano_excel', 'piano_csv', 'workbook_excel', 'pacchetto')),
    file TEXT,
    timestamp TEXT NOT NULL,
    warnings_json TEXT
);

CREATE TABLE kanban_board (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL
, global_uid TEXT);

CREATE UNIQUE INDEX idx_kanban_board_global_uid ON kanban_board(global_uid);

CREATE TRIGGER nota_eliminazione_kanban_board AFTER DELETE ON kanban_board BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_board', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE kanban_column (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    board_id INTEGER NOT NULL REFERENCES kanban_board(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    position INTEGER NOT NULL,
    is_done INTEGER NOT NULL DEFAULT 0 CHECK (is_done IN (0, 1)),
    color TEXT, wip_limit INTEGER CHECK (wip_limit IS NULL OR wip_limit > 0), global_uid TEXT,
    UNIQUE (board_id, position)
);

CREATE UNIQUE INDEX idx_kanban_column_global_uid ON kanban_column(global_uid);

CREATE TRIGGER nota_eliminazione_kanban_column AFTER DELETE ON kanban_column BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_column', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE kanban_flow (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    workstream_id INTEGER REFERENCES workstream(id) ON DELETE CASCADE,
    period_start TEXT NOT NULL,
    period_end TEXT NOT NULL,
    throughput REAL,
    cycle_time_days REAL,
    wip_observed REAL
);

CREATE TABLE kanban_subtask (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    column_id INTEGER NOT NULL REFERENCES kanban_column(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    effort_points REAL NOT NULL DEFAULT 0 CHECK (effort_points >= 0),
    position INTEGER NOT NULL,
    created_at TEXT NOT NULL,
    color TEXT
, global_uid TEXT);

CREATE INDEX idx_kanban_subtask_column ON kanban_subtask(column_id);

CREATE UNIQUE INDEX idx_kanban_subtask_global_uid ON kanban_subtask(global_uid);

CREATE INDEX idx_kanban_subtask_task ON kanban_subtask(task_id);

CREATE TRIGGER nota_eliminazione_kanban_subtask AFTER DELETE ON kanban_subtask BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_subtask', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE kanban_subtask_note (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    subtask_id INTEGER NOT NULL REFERENCES kanban_subtask(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    updated_at TEXT,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_kanban_subtask_note_global_uid ON kanban_subtask_note(global_uid);

CREATE INDEX idx_kanban_subtask_note_project ON kanban_subtask_note(project_id);

CREATE INDEX idx_kanban_subtask_note_subtask ON kanban_subtask_note(subtask_id);

CREATE TRIGGER nota_eliminazione_kanban_subtask_note AFTER DELETE ON kanban_subtask_note BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_subtask_note', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE open_point (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER REFERENCES task(id) ON DELETE SET NULL,
    description TEXT NOT NULL,
    priority TEXT NOT NULL CHECK (priority IN ('low', 'medium', 'high')) DEFAULT 'medium',
    owner_user_id INTEGER REFERENCES user_profile(id),
    due_date TEXT,
    state TEXT NOT NULL CHECK (state IN ('open', 'in_progress', 'closed', 'verified')) DEFAULT 'open',
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    closed_at TEXT,
    verified_by INTEGER REFERENCES user_profile(id),
    verified_at TEXT,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_open_point_global_uid ON open_point(global_uid);

CREATE INDEX idx_open_point_project ON open_point(project_id);

CREATE TRIGGER nota_azzeramento_open_point_task_id AFTER UPDATE OF task_id ON open_point
    WHEN OLD.task_id IS NOT NULL AND NEW.task_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('open_point', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_eliminazione_open_point AFTER DELETE ON open_point BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('open_point', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE package_conflict (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    snapshot_id INTEGER REFERENCES status_snapshot(id),
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    package_a_id INTEGER NOT NULL REFERENCES progress_package(id),
    package_b_id INTEGER NOT NULL REFERENCES progress_package(id),
    field TEXT NOT NULL,
    value_a TEXT,
    value_b TEXT,
    resolution TEXT CHECK (resolution IN ('valore_a', 'valore_b', 'manuale')),
    resolved_by INTEGER REFERENCES user_profile(id),
    resolved_at TEXT
);

CREATE TABLE progress_entry (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    snapshot_id INTEGER NOT NULL REFERENCES status_snapshot(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    scope_id INTEGER REFERENCES scope(id),
    package_id INTEGER REFERENCES progress_package(id),
    entered_by INTEGER REFERENCES user_profile(id),
    entered_at TEXT NOT NULL,
    measure_method TEXT,
    units_done REAL,
    units_total REAL,
    milestones_json TEXT,
    subjective_pct REAL,
    independent_signal_json TEXT,
    physical_pct REAL,
    pct_complete REAL,
    actual_start TEXT,
    actual_finish TEXT,
    actual_work_h REAL,
    actual_cost REAL,
    remaining_work_h REAL,
    note TEXT,
    state TEXT NOT NULL DEFAULT 'bozza'
        CHECK (state IN ('bozza', 'inviato', 'approvato', 'applicato', 'respinto'))
, author_note TEXT, global_uid TEXT, daily_report_id INTEGER REFERENCES daily_report(id) ON DELETE SET NULL);

CREATE INDEX idx_progress_entry_daily_report ON progress_entry(daily_report_id);

CREATE UNIQUE INDEX idx_progress_entry_global_uid ON progress_entry(global_uid);

CREATE INDEX idx_progress_entry_snapshot ON progress_entry(snapshot_id);

CREATE INDEX idx_progress_entry_task ON progress_entry(task_id);

CREATE TRIGGER nota_eliminazione_progress_entry AFTER DELETE ON progress_entry BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('progress_entry', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE progress_entry_attachment (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    progress_entry_id INTEGER NOT NULL REFERENCES progress_entry(id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    mime_type TEXT,
    size_bytes INTEGER NOT NULL,
    content BLOB NOT NULL,
    uploaded_at TEXT NOT NULL
);

CREATE INDEX idx_progress_entry_attachment_entry ON progress_entry_attachment(progress_entry_id);

CREATE TABLE progress_package (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    package_uid TEXT NOT NULL UNIQUE,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    base_revision INTEGER,
    project_fingerprint TEXT NOT NULL,
    from_user_global_uid TEXT,
    created_at TEXT NOT NULL,
    content_hash TEXT NOT NULL,
    signature TEXT NOT NULL,
    applied_at TEXT,
    hub_revision INTEGER
);

CREATE TABLE project (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    source_type TEXT NOT NULL CHECK (source_type IN ('xml_mspdi', 'excel', 'csv', 'manuale')),
    source_file TEXT,
    imported_at TEXT,
    schema_version INTEGER NOT NULL DEFAULT 1
, sync_secret TEXT, sync_fingerprint TEXT, hub_folder TEXT);

CREATE TABLE project_checkpoint (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    ordine INTEGER NOT NULL,
    date TEXT NOT NULL,
    note TEXT,
    pct_planned REAL,
    pct_actual REAL,
    ac REAL,
    UNIQUE (project_id, date)
);

CREATE TABLE project_params (
    project_id INTEGER PRIMARY KEY REFERENCES project(id) ON DELETE CASCADE,
    overhead_pct REAL NOT NULL DEFAULT 0,
    contingency_pct REAL NOT NULL DEFAULT 0,
    mgmt_reserve_pct REAL NOT NULL DEFAULT 0,
    green_threshold REAL NOT NULL DEFAULT 0.95,
    yellow_threshold REAL NOT NULL DEFAULT 0.85,
    start_date TEXT,
    planned_end_date TEXT,
    time_buffer_days REAL NOT NULL DEFAULT 0,
    ev_base_mode TEXT NOT NULL DEFAULT 'bac_senza_contingency'
        CHECK (ev_base_mode IN ('bac_con_contingency', 'bac_senza_contingency')));

CREATE TABLE punch_item (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER REFERENCES task(id) ON DELETE SET NULL,
    description TEXT NOT NULL,
    category TEXT,
    severity TEXT NOT NULL CHECK (severity IN ('minor', 'major', 'critical')) DEFAULT 'minor',
    owner_user_id INTEGER REFERENCES user_profile(id),
    due_date TEXT,
    state TEXT NOT NULL CHECK (state IN ('open', 'in_progress', 'closed', 'verified')) DEFAULT 'open',
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    closed_at TEXT,
    verified_by INTEGER REFERENCES user_profile(id),
    verified_at TEXT,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_punch_item_global_uid ON punch_item(global_uid);

CREATE INDEX idx_punch_item_project ON punch_item(project_id);

CREATE TRIGGER nota_azzeramento_punch_item_task_id AFTER UPDATE OF task_id ON punch_item
    WHEN OLD.task_id IS NOT NULL AND NEW.task_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('punch_item', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_eliminazione_punch_item AFTER DELETE ON punch_item BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('punch_item', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE reserve_usage (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('contingency', 'management_reserve', 'buffer_tempo')),
    status_snapshot_id INTEGER REFERENCES status_snapshot(id),
    amount REAL NOT NULL,
    date TEXT NOT NULL,
    note TEXT
, approved INTEGER NOT NULL DEFAULT 0 CHECK (approved IN (0, 1)));

CREATE TABLE resource (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    type TEXT,
    std_rate REAL,
    overtime_rate REAL,
    cost_per_use REAL,
    real_hourly_cost REAL,
    rate_source TEXT NOT NULL DEFAULT 'importata' CHECK (rate_source IN ('importata', 'costo_reale'))
, global_uid TEXT);

CREATE UNIQUE INDEX idx_resource_global_uid ON resource(global_uid);

CREATE TRIGGER nota_eliminazione_resource AFTER DELETE ON resource BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('resource', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE risk (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    description TEXT NOT NULL,
    probability_pct REAL,
    impact_estimated REAL,
    contingency_allocated REAL,
    usage_date TEXT,
    usage_amount REAL,
    status TEXT NOT NULL DEFAULT 'aperto' CHECK (status IN ('aperto', 'mitigato', 'chiuso'))
);

CREATE TABLE scope (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    rule_kind TEXT NOT NULL
        CHECK (rule_kind IN ('wbs', 'filone', 'control_account', 'task_list', 'risorsa', 'mista')),
    rule_json TEXT NOT NULL,
    owner_user_id INTEGER REFERENCES user_profile(id),
    approver_user_id INTEGER REFERENCES user_profile(id),
    plan_hash TEXT,
    resolved_at TEXT
, global_uid TEXT);

CREATE UNIQUE INDEX idx_scope_global_uid ON scope(global_uid);

CREATE TRIGGER nota_eliminazione_scope AFTER DELETE ON scope BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('scope', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE scope_task (
    scope_id INTEGER NOT NULL REFERENCES scope(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    uid_source TEXT NOT NULL,
    added_by INTEGER REFERENCES user_profile(id),
    added_at TEXT NOT NULL,
    PRIMARY KEY (scope_id, task_id)
);

CREATE INDEX idx_scope_task_task ON scope_task(task_id);

CREATE TABLE snapshot_task (
    snapshot_id INTEGER NOT NULL REFERENCES status_snapshot(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    actual_start TEXT,
    actual_finish TEXT,
    pct_complete REAL,
    physical_pct REAL,
    remaining_work REAL,
    ac_cost REAL,
    ev_override REAL,
    PRIMARY KEY (snapshot_id, task_id)
);

CREATE INDEX idx_snapshot_task_task ON snapshot_task(task_id);

CREATE TABLE snapshot_timephased (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    snapshot_id INTEGER NOT NULL REFERENCES status_snapshot(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    resource_id INTEGER REFERENCES resource(id) ON DELETE SET NULL,
    period_start TEXT NOT NULL,
    actual_work REAL,
    actual_cost REAL
);

CREATE INDEX idx_snapshot_timephased_task ON snapshot_timephased(snapshot_id, task_id);

CREATE INDEX idx_snapshot_timephased_task_id ON snapshot_timephased(task_id);

CREATE TABLE source_sync (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    source_file TEXT NOT NULL,
    file_hash TEXT NOT NULL,
    file_mtime TEXT,
    imported_at TEXT NOT NULL,
    task_count INTEGER
);

CREATE TABLE "status_snapshot" (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    status_date TEXT NOT NULL,
    label TEXT,
    source TEXT NOT NULL CHECK (source IN ('import_piano', 'feeder', 'manuale', 'resync'))
, state TEXT NOT NULL DEFAULT 'provvisorio'
    CHECK (state IN ('bozza', 'provvisorio', 'finale')), final_override_by TEXT, final_override_reason TEXT);

CREATE TABLE sync_detached_link (
    succ_global_uid TEXT NOT NULL,
    pred_global_uid TEXT NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('FS', 'SS', 'FF', 'SF')),
    lag_minutes INTEGER NOT NULL,
    PRIMARY KEY (succ_global_uid, pred_global_uid)
);

CREATE TABLE sync_detached_ref (
    entity TEXT NOT NULL,
    global_uid TEXT NOT NULL,
    column_name TEXT NOT NULL,
    ref_entity TEXT NOT NULL,
    ref_global_uid TEXT NOT NULL,
    PRIMARY KEY (entity, global_uid, column_name)
);

CREATE TABLE sync_row_image (
    entity TEXT NOT NULL,
    entity_id INTEGER NOT NULL,
    image_json TEXT NOT NULL,
    local_seq INTEGER NOT NULL,
    PRIMARY KEY (entity, entity_id)
);

CREATE TABLE task (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    wbs_id INTEGER REFERENCES wbs(id) ON DELETE SET NULL,
    workstream_id INTEGER REFERENCES workstream(id) ON DELETE SET NULL,
    control_account_id INTEGER REFERENCES control_account(id) ON DELETE SET NULL,
    uid_source TEXT NOT NULL,
    name TEXT NOT NULL,
    phase TEXT,
    is_summary INTEGER NOT NULL DEFAULT 0 CHECK (is_summary IN (0, 1)),
    is_milestone INTEGER NOT NULL DEFAULT 0 CHECK (is_milestone IN (0, 1)),
    ev_method TEXT CHECK (ev_method IN (
        '0_100', '50_50', '20_80', 'unita_fisiche', 'milestone_pesate', 'loe', 'pct_soggettiva'
    )),
    weight_pct REAL,
    start_planned TEXT,
    finish_planned TEXT,
    duration_planned_days REAL,
    float_days REAL,
    is_critical INTEGER NOT NULL DEFAULT 0 CHECK (is_critical IN (0, 1)), parent_task_id INTEGER REFERENCES task(id) ON DELETE SET NULL, kanban_board_id INTEGER REFERENCES kanban_board(id) ON DELETE SET NULL, global_uid TEXT, uid_import TEXT,
    UNIQUE (project_id, uid_source)
);

CREATE UNIQUE INDEX idx_task_global_uid ON task(global_uid);

CREATE INDEX idx_task_ordine ON task(project_id, CAST(uid_source AS INTEGER), uid_source);

CREATE INDEX idx_task_parent ON task(parent_task_id);

CREATE INDEX idx_task_project ON task(project_id);

CREATE INDEX idx_task_wbs ON task(wbs_id);

CREATE INDEX idx_task_workstream ON task(workstream_id);

CREATE TRIGGER nota_azzeramento_task_control_account_id AFTER UPDATE OF control_account_id ON task
    WHEN OLD.control_account_id IS NOT NULL AND NEW.control_account_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_task_kanban_board_id AFTER UPDATE OF kanban_board_id ON task
    WHEN OLD.kanban_board_id IS NOT NULL AND NEW.kanban_board_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_task_parent_task_id AFTER UPDATE OF parent_task_id ON task
    WHEN OLD.parent_task_id IS NOT NULL AND NEW.parent_task_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_task_wbs_id AFTER UPDATE OF wbs_id ON task
    WHEN OLD.wbs_id IS NOT NULL AND NEW.wbs_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_eliminazione_task AFTER DELETE ON task BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('task', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE user_profile (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_uid TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    public_key TEXT,
    active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1))
, password_hash TEXT, global_uid TEXT);

CREATE UNIQUE INDEX idx_user_profile_global_uid ON user_profile(global_uid);

CREATE TRIGGER nota_eliminazione_user_profile AFTER DELETE ON user_profile BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('user_profile', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE user_role (
    user_profile_id INTEGER NOT NULL REFERENCES user_profile(id) ON DELETE CASCADE,
    role TEXT NOT NULL CHECK (role IN (
        'project_engineer', 'supervisore', 'coordinatore_piano', 'amministratore'
    )),
    PRIMARY KEY (user_profile_id, role)
);

CREATE TABLE wbs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    parent_id INTEGER REFERENCES wbs(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    name TEXT NOT NULL
, bac REAL, global_uid TEXT);

CREATE UNIQUE INDEX idx_wbs_global_uid ON wbs(global_uid);

CREATE TRIGGER nota_eliminazione_wbs AFTER DELETE ON wbs BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('wbs', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TABLE wbs_attivita (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    ordine INTEGER NOT NULL,
    id_attivita TEXT NOT NULL,
    attivita TEXT,
    fase TEXT,
    risorsa TEXT,
    costo_orario REAL,
    o REAL,
    m REAL,
    p REAL,
    ore_giorno REAL,
    materiali REAL,
    servizi_esterni REAL,
    data_inizio TEXT,
    filone TEXT,
    UNIQUE (project_id, id_attivita)
);

CREATE TABLE workstream (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('costruzione', 'automazione', 'software', 'altro')),
    measure_method TEXT NOT NULL
        CHECK (measure_method IN ('unita_fisiche', 'milestone_pesate', 'story_point', 'flusso')),
    planned_unit_value REAL
, variable_scope INTEGER NOT NULL DEFAULT 0 CHECK (variable_scope IN (0, 1)));

CREATE TABLE workstream_gate (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    from_workstream_id INTEGER NOT NULL REFERENCES workstream(id) ON DELETE CASCADE,
    to_workstream_id INTEGER NOT NULL REFERENCES workstream(id) ON DELETE CASCADE,
    description TEXT,
    buffer_days REAL NOT NULL DEFAULT 0
, due_date TEXT);
