// The earned-value analysis screens.
export { SchermataDashboard } from "./SchermataDashboard";
export { SchermataForecast } from "./SchermataForecast";
export { SchermataMonitoraggio } from "./SchermataMonitoraggio";
