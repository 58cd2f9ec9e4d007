// The pointer sensor of the board, which a board can hold shut: a press on a
// grip while the previous drop is still being saved and the board reloaded
// starts no drag, so a drop's index never comes from an order about to change.
import { PointerSensor, type PointerSensorOptions } from "@dnd-kit/core";
import type { PointerEvent } from "react";

export interface OpzioniSensoreLavagna extends PointerSensorOptions {
  /** True while drags must not start; without it they always may. */
  bloccato?(): boolean;
}

export class SensoreLavagna extends PointerSensor {
  static activators = [
    {
      eventName: "onPointerDown" as const,
      handler: (evento: PointerEvent, opzioni: OpzioniSensoreLavagna) =>
        !opzioni.bloccato?.() && PointerSensor.activators[0].handler(evento, opzioni),
    },
  ];
}
