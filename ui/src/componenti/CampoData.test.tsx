// @vitest-environment jsdom
import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, test, vi } from "vitest";
import { CampoData, DATA_NON_RICONOSCIUTA } from "./CampoData";
import { CalendarioMese } from "./CalendarioMese";

function campo(value = "", onChange = vi.fn()) {
  const esito = render(<CampoData value={value} onChange={onChange} aria-label="Start" />);
  return { ...esito, onChange, input: screen.getByRole("textbox", { name: "Start" }) as HTMLInputElement };
}

describe("CampoData", () => {
  test("a readable text sends its date and is normalised on leaving the field", () => {
    const { input, onChange } = campo();
    input.focus();
    fireEvent.change(input, { target: { value: "23/1/26" } });
    expect(onChange).toHaveBeenLastCalledWith("2026-01-23");
    expect(input.getAttribute("aria-invalid")).toBe("false");
    fireEvent.blur(input);
    expect(input.value).toBe("2026-01-23");
  });

  test("an unreadable text sends the empty text once and marks the field invalid", () => {
    const onChange = vi.fn();
    function Modulo() {
      const [data, setData] = useState("2026-01-23");
      return (
        <CampoData
          value={data}
          onChange={(d) => {
            onChange(d);
            setData(d);
          }}
          aria-label="Start"
        />
      );
    }
    render(<Modulo />);
    const input = screen.getByRole("textbox", { name: "Start" }) as HTMLInputElement;
    input.focus();
    fireEvent.change(input, { target: { value: "31.02.2026" } });
    fireEvent.change(input, { target: { value: "31.02.20266" } });
    expect(onChange.mock.calls).toEqual([[""]]);
    expect(input.getAttribute("aria-invalid")).toBe("true");
    expect(input.title).toBe(DATA_NON_RICONOSCIUTA);
    expect(input.validationMessage).toBe(DATA_NON_RICONOSCIUTA);
    fireEvent.blur(input);
    expect(input.value).toBe("31.02.20266");
  });

  test("clearing the field sends the empty text", () => {
    const { input, onChange } = campo("2026-01-23");
    fireEvent.change(input, { target: { value: "" } });
    expect(onChange).toHaveBeenLastCalledWith("");
    expect(input.getAttribute("aria-invalid")).toBe("false");
  });

  test("a new value from outside replaces the text unless the field has focus or already means it", () => {
    const onChange = vi.fn();
    const { rerender, input } = campo("2026-01-23", onChange);
    rerender(<CampoData value="2026-02-01" onChange={onChange} aria-label="Start" />);
    expect(input.value).toBe("2026-02-01");

    input.focus();
    fireEvent.change(input, { target: { value: "1.2.2026" } });
    rerender(<CampoData value="2026-03-05" onChange={onChange} aria-label="Start" />);
    expect(input.value).toBe("1.2.2026");
  });

  test("a caller keeping the typed text gets every keystroke, and an unreadable text outlives the field", () => {
    const onTesto = vi.fn();
    const disegna = (testo: string) => <CampoData value="" onChange={() => {}} testo={testo} onTesto={onTesto} aria-label="Start" />;
    const { rerender, unmount } = render(disegna(""));
    fireEvent.change(screen.getByRole("textbox", { name: "Start" }), { target: { value: "31.02.2026" } });
    expect(onTesto).toHaveBeenLastCalledWith("31.02.2026");
    rerender(disegna("31.02.2026"));
    unmount();
    render(disegna("31.02.2026"));
    const input = screen.getByRole("textbox", { name: "Start" }) as HTMLInputElement;
    expect([input.value, input.getAttribute("aria-invalid")]).toEqual(["31.02.2026", "true"]);
  });

  test("a disabled field has no calendar button", () => {
    render(<CampoData value="" onChange={() => {}} disabled aria-label="Start" />);
    expect(screen.queryByRole("button", { name: "Choose a date" })).toBeNull();
  });

  test("a day chosen in the calendar is written to the field and sent", async () => {
    const { input, onChange } = campo("2026-01-23");
    fireEvent.click(screen.getByRole("button", { name: "Choose a date" }));
    fireEvent.click(await screen.findByRole("button", { name: "2026-01-07" }));
    expect(onChange).toHaveBeenLastCalledWith("2026-01-07");
    expect(input.value).toBe("2026-01-07");
  });
});

describe("CalendarioMese", () => {
  test("Monday first, the month's days, today bold, the chosen date pressed; year and month steps", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 0, 14, 12));
    const onScegli = vi.fn();
    const { container } = render(<CalendarioMese valore="2026-01-23" onScegli={onScegli} />);
    const celle = [...container.querySelectorAll(".calendario-griglia > *")].slice(7);
    // 1 January 2026 is a Thursday: three blanks before it.
    expect(celle.slice(0, 4).map((c) => c.textContent)).toEqual(["", "", "", "1"]);
    expect(celle.filter((c) => c.tagName === "BUTTON")).toHaveLength(31);
    expect(screen.getByRole("button", { name: "2026-01-14" }).className).toContain("oggi");
    expect(screen.getByRole("button", { name: "2026-01-23" }).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByRole("button", { name: "2026-01-03" }).className).toContain("fine-settimana");

    fireEvent.click(screen.getByRole("button", { name: "Previous month" }));
    expect(screen.getByText("December 2025")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Next year" }));
    expect(screen.getByText("December 2026")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Next month" }));
    expect(screen.getByText("January 2027")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "This month" }));
    expect(screen.getByText("January 2026")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Today" }));
    expect(onScegli).toHaveBeenCalledWith("2026-01-14");
  });

  test("February of a leap year has 29 days", () => {
    render(<CalendarioMese valore="2028-02-10" onScegli={() => {}} />);
    expect(screen.getByRole("button", { name: "2028-02-29" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "2028-03-01" })).toBeNull();
  });
});
