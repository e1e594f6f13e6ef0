// The page side of the App's celebration players. The App marks where one plays:
//   <div data-pl-lottie="/assets/...json" data-pl-play="id">   a Lottie animation (lottie-web)
//   <div data-pl-confetti="id" data-pl-duration="ms">          a burst of confetti (canvas-confetti)
// The screen is patched in place on every frame, which would drop anything drawn inside those
// elements, so each player draws in a layer of its own over the phone screen, at the marker's
// place, and the layer goes when the marker goes. A marker plays once per play id.
import lottie from '/vendor/lottie.esm.js';
import confetti from '/vendor/confetti.esm.js';

const screen = document.getElementById('screen');
const playing = new Map();  // key -> { layer, stop }

function layerOver(marker, kind) {
  const box = marker.getBoundingClientRect();
  const frame = screen.getBoundingClientRect();
  const layer = document.createElement('div');
  layer.className = 'pl-celebration';
  layer.dataset.kind = kind;
  Object.assign(layer.style, {
    position: 'absolute', pointerEvents: 'none', zIndex: '50',
    left: `${box.left - frame.left}px`, top: `${box.top - frame.top}px`,
    width: `${box.width}px`, height: `${box.height}px`,
  });
  screen.appendChild(layer);
  return layer;
}

function startLottie(marker) {
  const layer = layerOver(marker, 'lottie');
  const animation = lottie.loadAnimation({
    container: layer, renderer: 'svg', loop: marker.dataset.plLoop === '1', autoplay: true,
    path: marker.dataset.plLottie,
  });
  return { layer, stop: () => animation.destroy() };
}

function startConfetti(marker) {
  const layer = layerOver(marker, 'confetti');
  const canvas = document.createElement('canvas');
  Object.assign(canvas.style, { width: '100%', height: '100%' });
  layer.appendChild(canvas);
  const shoot = confetti.create(canvas, { resize: true, useWorker: false });
  const colors = ['#0093F4', '#7B5FC4', '#22C55E', '#F59E0B', '#E5484D'];
  shoot({ particleCount: 90, spread: 75, startVelocity: 38, origin: { x: 0.5, y: 0.55 }, colors });
  setTimeout(() => shoot({ particleCount: 50, angle: 60, spread: 60, origin: { x: 0, y: 0.7 }, colors }), 180);
  setTimeout(() => shoot({ particleCount: 50, angle: 120, spread: 60, origin: { x: 1, y: 0.7 }, colors }), 300);
  return { layer, stop: () => shoot.reset() };
}

function sync() {
  const seen = new Set();
  for (const marker of screen.querySelectorAll('[data-pl-lottie], [data-pl-confetti]')) {
    const isLottie = marker.hasAttribute('data-pl-lottie');
    const key = isLottie ? `lottie:${marker.dataset.plLottie}:${marker.dataset.plPlay}` : `confetti:${marker.dataset.plConfetti}`;
    seen.add(key);
    if (!playing.has(key)) playing.set(key, isLottie ? startLottie(marker) : startConfetti(marker));
  }
  for (const [key, player] of playing) {
    if (seen.has(key)) continue;
    player.stop();
    player.layer.remove();
    playing.delete(key);
  }
}

new MutationObserver(() => sync()).observe(screen, { childList: true, subtree: true, attributes: true,
                                                    attributeFilter: ['data-pl-lottie', 'data-pl-confetti', 'data-pl-play'] });
sync();
