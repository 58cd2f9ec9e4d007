// A note written in GitHub-flavoured Markdown, tables included, shown as
// formatted text with the report kit's rules: HTML typed in the note is
// shown as text and addresses of unsafe schemes are emptied (the
// renderer's defaults, which are kept on purpose). Notes also arrive from
// other copies of the project, so nothing here may trust them more.
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";

const PLUGIN = [remarkGfm];

export default function TestoMarkdown({ testo }: { testo: string }) {
  return (
    <div className="testo-markdown">
      <Markdown remarkPlugins={PLUGIN}>{testo}</Markdown>
    </div>
  );
}
