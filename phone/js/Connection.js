const PING_INTERVAL = 1000; // ms
const SILENCE_LIMIT = 6000; // ms without a word from the game before the socket counts as dead
const RETRY_DELAYS = [100, 300, 700, 1500]; // ms; the last one repeats

/**
 * The socket to the game. Once opened it reopens by itself after any loss, until `stop`, and keeps track of the game's
 * clock.
 */
export class Connection {
  #onPacket;
  #onLost;
  #onOpen;
  #socket = null;
  #failures = 0;
  #retry;
  #lastHeard = 0;
  #stopped = false;
  #clockOffset = 0;
  #bestRoundTrip = Infinity;

  constructor(onPacket, onLost, onOpen) {
    this.#onPacket = onPacket;
    this.#onLost = onLost;
    this.#onOpen = onOpen;
    setInterval(() => this.#checkPulse(), PING_INTERVAL);
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden && !this.#socket && !this.#stopped) this.open();
    });
    // A page that goes for good says so, and the game lets its seat go sooner than that of a phone that fell silent. A
    // page kept for the back button may come back, and says nothing.
    addEventListener('pagehide', (event) => event.persisted || this.send({ type: 'leave' }));
  }

  /** Starts afresh, letting go of any socket that is open or being opened. */
  open() {
    this.#discardSocket();
    clearTimeout(this.#retry);
    this.#stopped = false;
    this.#lastHeard = performance.now();
    this.#bestRoundTrip = Infinity;
    this.#socket = new WebSocket(`ws://${location.host}/socket`);
    this.#socket.onopen = () => {
      this.#onOpen();
      this.#ping();
    };
    this.#socket.onmessage = (event) => this.#receive(JSON.parse(event.data));
    this.#socket.onclose = () => this.#lose();
  }

  /** Closes for good, until `open` is called again. */
  stop() {
    this.#stopped = true;
    clearTimeout(this.#retry);
    this.#discardSocket();
  }

  send(packet) {
    if (this.#socket?.readyState === WebSocket.OPEN) this.#socket.send(JSON.stringify(packet));
  }

  get serverTime() {
    return Math.round(performance.now() + this.#clockOffset);
  }

  #receive(packet) {
    const now = performance.now();
    this.#lastHeard = now;
    this.#failures = 0;
    if (packet.type !== 'pong') return this.#onPacket(packet);
    // The quickest round trip waited least on the way, so it tells the clock best.
    const roundTrip = now - packet.sent;
    if (roundTrip > this.#bestRoundTrip) return;
    this.#bestRoundTrip = roundTrip;
    this.#clockOffset = packet.time + roundTrip / 2 - now;
  }

  #ping() {
    this.send({ type: 'ping', sent: Math.round(performance.now()) });
  }

  #checkPulse() {
    if (!this.#socket) return;
    if (performance.now() - this.#lastHeard > SILENCE_LIMIT) this.#lose();
    else this.#ping();
  }

  #lose() {
    this.#discardSocket();
    this.#onLost();
    // A page in a pocket must not take a seat: it tries again when it is looked at.
    if (document.hidden) return;
    this.#retry = setTimeout(() => this.open(), RETRY_DELAYS[Math.min(this.#failures++, RETRY_DELAYS.length - 1)]);
  }

  #discardSocket() {
    if (!this.#socket) return;
    this.#socket.onopen = this.#socket.onmessage = this.#socket.onclose = null;
    this.#socket.close();
    this.#socket = null;
  }
}
