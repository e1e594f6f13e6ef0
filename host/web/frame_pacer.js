// The App's frames reach the screen at most one per display frame, as on the phone's display.
// A frame that arrives while the one shown before it has not been painted yet waits for that
// paint; the frames that waited are then shown together, in order, right after it, behind the
// tasks already queued for after that paint: input the user gave meanwhile goes first, and what
// the paint's watchers note is not held up by the next frame's work.
//
// Without this, a tap's first answer (what the App draws at once, say the loading placeholder)
// was patched in, and the frame that followed it a few milliseconds later was patched in too
// before the browser got to paint: the first answer was never seen, and the paint waited for the
// layout of both.
//
// A hidden page paints nothing, so it shows each frame as it comes; a paint that does not come
// within kLatestShowMs (the page was hidden meanwhile) no longer holds the frames back.
const kLatestShowMs = 100;

export class FramePacer {
  #waiting = [];
  #painting = false;
  #round = 0;  // which wait a paint or a timer ends: one of an earlier wait may come late
  #after = new MessageChannel();  // a paint happened
  #behind = new MessageChannel();  // the tasks queued behind that paint ran

  constructor() {
    this.#after.port1.onmessage = (event) => this.#painted(event.data);
    this.#behind.port1.onmessage = (event) => this.#showWaiting(event.data);
  }

  // Runs show(), now or after the paint of what the frame before it showed.
  show(show) {
    if (this.#painting) {
      this.#waiting.push(show);
      return;
    }
    this.#run([show]);
  }

  // Forgets the frames still waiting (the stream they came on was replaced).
  drop() {
    this.#waiting = [];
  }

  #run(shows) {
    for (const show of shows) {
      try {
        show();
      } catch (e) {
        reportError(e);  // the frames after it are still shown
      }
    }
    if (!document.hidden) this.#awaitPaint();
  }

  // A task posted from an animation frame's callback runs once that frame is painted.
  #awaitPaint() {
    const round = ++this.#round;
    this.#painting = true;
    requestAnimationFrame(() => this.#after.port2.postMessage(round));
    setTimeout(() => this.#painted(round), kLatestShowMs);
  }

  #painted(round) {
    if (!this.#painting || round !== this.#round) return;
    if (this.#waiting.length === 0) {
      this.#painting = false;
      return;
    }
    this.#behind.port2.postMessage(++this.#round);
  }

  #showWaiting(round) {
    if (!this.#painting || round !== this.#round) return;
    this.#painting = false;
    const shows = this.#waiting.splice(0);
    if (shows.length) this.#run(shows);
  }
}
