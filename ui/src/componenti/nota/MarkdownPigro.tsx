// The Markdown renderer loads with the first note shown, not with the page.
import { lazy, Suspense } from "react";

const TestoMarkdown = lazy(() => import("./TestoMarkdown"));

export function NotaMarkdown({ testo }: { testo: string }) {
  return (
    <Suspense fallback={<div className="testo-markdown">{testo}</div>}>
      <TestoMarkdown testo={testo} />
    </Suspense>
  );
}
