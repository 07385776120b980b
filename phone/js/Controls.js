const MOVE_INTERVAL = 15; // ms; fast screens report fingers more often than the game reads them

const clamp01 = (value) => Math.min(1, Math.max(0, value));
const buzz = () => navigator.vibrate?.(8);

/**
 * Turns fingers into the game's input messages. Elements opt in by attribute:
 *   data-hold="entry"  held while a finger is on it; with data-slide the finger may slide over to a sibling
 *   data-tap="entry"   pressed and released the moment a finger lands
 *   data-aim           the touch area
 */
export class Controls {
  #connection;
  #fingers = new Map(); // pointer id -> the element it holds
  #drag = null;

  constructor(connection, root) {
    this.#connection = connection;
    root.addEventListener('pointerdown', (event) => this.#onDown(event));
    window.addEventListener('pointermove', (event) => this.#onMove(event));
    for (const type of ['pointerup', 'pointercancel']) window.addEventListener(type, (event) => this.#onUp(event));
    window.addEventListener('blur', () => this.releaseAll());
    document.addEventListener('visibilitychange', () => this.releaseAll());
  }

  /** Panels act on the release and read its data, so both halves carry it. */
  tap(entry, data) {
    buzz();
    this.#send(entry, data);
    this.#send(`${entry}-up`, data);
  }

  releaseAll() {
    for (const pointerId of [...this.#fingers.keys()]) this.#release(pointerId);
    this.#endDrag();
  }

  #send(input, data) {
    this.#connection.send({ type: 'input', message: { input, data } });
  }

  #onDown(event) {
    const element = event.target.closest('[data-hold], [data-tap], [data-aim]');
    if (!element) return;
    if ('aim' in element.dataset) this.#startDrag(event, element);
    else this.#press(event.pointerId, element);
  }

  #onMove(event) {
    if (event.pointerId === this.#drag?.pointerId) return this.#moveDrag(event);
    const held = this.#fingers.get(event.pointerId);
    if (!held || !('slide' in held.dataset)) return;
    const under = document.elementFromPoint(event.clientX, event.clientY)?.closest('[data-slide]');
    if (!under || under === held) return;
    this.#release(event.pointerId);
    this.#press(event.pointerId, under);
  }

  #onUp(event) {
    if (event.pointerId === this.#drag?.pointerId) this.#endDrag();
    else this.#release(event.pointerId);
  }

  #isHeld(element) {
    return [...this.#fingers.values()].includes(element);
  }

  #press(pointerId, element) {
    const { hold, tap } = element.dataset;
    if (tap) {
      this.tap(tap);
    } else if (!this.#isHeld(element)) {
      buzz();
      this.#send(hold);
    }
    this.#fingers.set(pointerId, element);
    element.classList.add('down');
  }

  #release(pointerId) {
    const element = this.#fingers.get(pointerId);
    if (!this.#fingers.delete(pointerId) || this.#isHeld(element)) return;
    element.classList.remove('down');
    if (element.dataset.hold) this.#send(`${element.dataset.hold}-up`);
  }

  #startDrag(event, area) {
    if (this.#drag) return;
    this.#drag = { pointerId: event.pointerId, area, box: area.getBoundingClientRect(), timer: null, unsent: false };
    area.classList.add('down');
    this.#track(event);
    this.#sendTouch('start');
  }

  #moveDrag(event) {
    this.#track(event);
    this.#drag.unsent = true;
    if (!this.#drag.timer) this.#flushMove();
  }

  #flushMove() {
    this.#drag.timer = null;
    if (!this.#drag.unsent) return;
    this.#drag.unsent = false;
    this.#sendTouch('move');
    this.#drag.timer = setTimeout(() => this.#flushMove(), MOVE_INTERVAL);
  }

  #endDrag() {
    if (!this.#drag) return;
    clearTimeout(this.#drag.timer);
    this.#sendTouch('end');
    this.#drag.area.classList.remove('down');
    this.#drag = null;
  }

  #track({ clientX, clientY }) {
    const drag = this.#drag;
    drag.x = clamp01((clientX - drag.box.left) / drag.box.width);
    drag.y = clamp01((clientY - drag.box.top) / drag.box.height);
    drag.area.style.setProperty('--x', drag.x);
    drag.area.style.setProperty('--y', drag.y);
  }

  #sendTouch(state) {
    const { x, y } = this.#drag;
    this.#send('Unknown', { state, x: +x.toFixed(4), y: +y.toFixed(4), serverTime: this.#connection.serverTime });
  }
}
