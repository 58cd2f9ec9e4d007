// A note written in GitHub-flavoured Markdown, tables included, shown as
// formatted text with the report kit's rules: HTML typed in the note is
// shown as text, links keep only web and mail addresses and images only
// those embedded in the text. Notes also arrive from other copies of the
// project, and the page can call every command: nothing here may run code
// or reach the network on their behalf.
import Markdown, { type UrlTransform } from "react-markdown";
import remarkGfm from "remark-gfm";
import { indirizzoSicuro } from "../../report/sanifica";

const PLUGIN = [remarkGfm];

const indirizzo: UrlTransform = (valore, _chiave, nodo) => indirizzoSicuro(nodo.tagName === "img" ? "img" : "a", valore);

export default function TestoMarkdown({ testo }: { testo: string }) {
  return (
    <div className="testo-markdown">
      <Markdown remarkPlugins={PLUGIN} urlTransform={indirizzo}>
        {testo}
      </Markdown>
    </div>
  );
}
