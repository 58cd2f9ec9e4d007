// The layout of the page: the tabs, the active tab, the sidebar and which
// of the page-wide dialogs is open. The tabs and the sidebar survive a
// restart through local storage; the dialogs always start closed.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { archivioStato } from "./archivioLocale";

export interface Scheda {
  id: string;
  screenId: string;
  title: string;
}

interface LayoutPersistito {
  sidebarCollapsed: boolean;
  tabs: Scheda[];
  activeTabId: string | null;
}

export interface StatoLayout extends LayoutPersistito {
  commandPaletteOpen: boolean;
  importWizardOpen: boolean;
  resyncDialogOpen: boolean;
  diagnosticsDialogOpen: boolean;
  /** The sidebar was collapsed because the window became narrow, not by the user. */
  sidebarCollapsedByWindow: boolean;
  /** Whether the window was narrow when last told. */
  windowNarrow: boolean;
  toggleSidebar(): void;
  /**
   * A window becoming narrow collapses an open sidebar; widening it again
   * opens the sidebar it collapsed. What the user chose in between stays.
   */
  fitSidebarToWindow(narrow: boolean): void;
  setCommandPaletteOpen(aperto: boolean): void;
  setImportWizardOpen(aperto: boolean): void;
  setResyncDialogOpen(aperto: boolean): void;
  setDiagnosticsDialogOpen(aperto: boolean): void;
  /** Brings the screen's tab forward, or appends a new one for it. */
  openScreen(screenId: string, title: string): void;
  closeTab(tabId: string): void;
  closeAllTabs(): void;
  setActiveTab(tabId: string): void;
  /** The dragged tab takes the place of the target; unknown ids change nothing. */
  reorderTabs(draggedId: string, targetId: string): void;
}

export const CHIAVE_LAYOUT = "orvanta.layout";

const layoutPredefinito: LayoutPersistito = { sidebarCollapsed: false, tabs: [], activeTabId: null };

function eScheda(v: unknown): v is Scheda {
  const s = v as Scheda;
  return (
    typeof v === "object" && v !== null && typeof s.id === "string" && typeof s.screenId === "string" &&
    typeof s.title === "string"
  );
}

/** Keeps only the stored fields that have the right shape. */
function layoutLetto(salvato: unknown): Partial<LayoutPersistito> {
  const s = (salvato ?? {}) as Record<string, unknown>;
  const letto: Partial<LayoutPersistito> = {};
  if (typeof s.sidebarCollapsed === "boolean") letto.sidebarCollapsed = s.sidebarCollapsed;
  if (Array.isArray(s.tabs) && s.tabs.every(eScheda)) {
    letto.tabs = s.tabs.map(({ id, screenId, title }) => ({ id, screenId, title }));
    const attiva = s.activeTabId;
    letto.activeTabId = typeof attiva === "string" && letto.tabs.some((t) => t.id === attiva) ? attiva : null;
  }
  return letto;
}

export const statoLayout = create<StatoLayout>()(
  persist(
    (set, get) => ({
      ...layoutPredefinito,
      commandPaletteOpen: false,
      importWizardOpen: false,
      resyncDialogOpen: false,
      diagnosticsDialogOpen: false,
      sidebarCollapsedByWindow: false,
      windowNarrow: false,
      toggleSidebar: () => set({ sidebarCollapsed: !get().sidebarCollapsed, sidebarCollapsedByWindow: false }),
      fitSidebarToWindow: (narrow) => {
        const { sidebarCollapsed, sidebarCollapsedByWindow, windowNarrow } = get();
        if (narrow === windowNarrow) return;
        set({ windowNarrow: narrow });
        if (narrow && !sidebarCollapsed) set({ sidebarCollapsed: true, sidebarCollapsedByWindow: true });
        if (!narrow && sidebarCollapsedByWindow) set({ sidebarCollapsed: false, sidebarCollapsedByWindow: false });
      },
      setCommandPaletteOpen: (commandPaletteOpen) => set({ commandPaletteOpen }),
      setImportWizardOpen: (importWizardOpen) => set({ importWizardOpen }),
      setResyncDialogOpen: (resyncDialogOpen) => set({ resyncDialogOpen }),
      setDiagnosticsDialogOpen: (diagnosticsDialogOpen) => set({ diagnosticsDialogOpen }),
      openScreen: (screenId, title) => {
        const esistente = get().tabs.find((t) => t.screenId === screenId);
        if (esistente) {
          set({ activeTabId: esistente.id });
          return;
        }
        const nuova: Scheda = { id: `${screenId}-${Date.now()}`, screenId, title };
        set({ tabs: [...get().tabs, nuova], activeTabId: nuova.id });
      },
      closeTab: (tabId) => {
        const { tabs, activeTabId } = get();
        const restanti = tabs.filter((t) => t.id !== tabId);
        if (restanti.length === tabs.length) return;
        const attiva = activeTabId === tabId ? (restanti.at(-1)?.id ?? null) : activeTabId;
        set({ tabs: restanti, activeTabId: attiva });
      },
      closeAllTabs: () => set({ tabs: [], activeTabId: null }),
      setActiveTab: (tabId) => {
        if (get().tabs.some((t) => t.id === tabId)) set({ activeTabId: tabId });
      },
      reorderTabs: (draggedId, targetId) => {
        const tabs = get().tabs;
        const da = tabs.findIndex((t) => t.id === draggedId);
        const a = tabs.findIndex((t) => t.id === targetId);
        if (da < 0 || a < 0 || da === a) return;
        const nuove = tabs.filter((t) => t.id !== draggedId);
        nuove.splice(a, 0, tabs[da]);
        set({ tabs: nuove });
      },
    }),
    {
      name: CHIAVE_LAYOUT,
      version: 0,
      storage: archivioStato<LayoutPersistito>(),
      // What the window collapsed is not the user's choice, and is not kept.
      partialize: ({ sidebarCollapsed, sidebarCollapsedByWindow, tabs, activeTabId }): LayoutPersistito => ({
        sidebarCollapsed: sidebarCollapsed && !sidebarCollapsedByWindow,
        tabs,
        activeTabId,
      }),
      merge: (salvato, attuale) => ({ ...attuale, ...layoutLetto(salvato) }),
    },
  ),
);
