// The panel's privacy corner: the region the phone is in (whether GDPR consent is needed), the
// system's tracking permission, the device's privacy options (the consent form again), and
// what left the App towards the outside services: how many lines the analytics services were
// delivered, and the latest calls the session recorder, the attribution channel and the
// feedback tool received. It also draws the consent form, the tracking prompt and the support
// chat when the App opens them. State comes from GET /privacy, polled while the page is open.
import { el, promptKinds } from '/panel.js';

async function post(body) {
  const response = await fetch('/privacy', {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`/privacy answered ${response.status}`);
}

const regions = [['outside', 'Outside the GDPR region'], ['gdpr', 'GDPR region (EU, EEA, UK)'],
                 ['unreadable', 'Region unreadable (consent SDK error)']];
const region = el('select', { id: 'privacy-region' },
                  ...regions.map(([value, label]) => el('option', { value }, label)));
region.addEventListener('change', () => post({ region: region.value }).catch((e) => console.warn(e)));
const tracking = el('output', { id: 'privacy-tracking' });
const consent = el('output', { id: 'privacy-consent' });
const delivered = el('output', { id: 'privacy-delivered' });
const logs = {
  recorder: el('ol', { class: 'privacy-log', id: 'privacy-recorder', 'aria-label': 'Session recorder received' }),
  attribution: el('ol', { class: 'privacy-log', id: 'privacy-attribution', 'aria-label': 'Attribution channel received' }),
  feedback: el('ol', { class: 'privacy-log', id: 'privacy-feedback', 'aria-label': 'Feedback tool received' }),
};

const section = el('section', { class: 'control privacy', id: 'privacy', 'aria-labelledby': 'privacy-title' },
  el('h3', { id: 'privacy-title' }, 'Privacy'),
  el('label', { for: 'privacy-region' }, 'Region'), region,
  el('p', {}, 'Consent form: ', consent),
  el('div', { class: 'row' }, el('span', {}, 'Tracking: '), tracking,
     el('button', { type: 'button', onclick: () => post({ tracking: 'notDetermined' }).catch((e) => console.warn(e)) },
        'Reset')),
  el('button', { type: 'button', id: 'privacy-options',
                 onclick: () => post({ action: 'privacy-options' }).catch((e) => console.warn(e)) }, 'Privacy options'),
  el('p', {}, 'Analytics lines delivered: ', delivered),
  el('h4', {}, 'Session recorder received'), logs.recorder,
  el('h4', {}, 'Attribution channel received'), logs.attribution,
  el('h4', {}, 'Feedback tool received'), logs.feedback);
document.getElementById('prompts').before(section);

// Only what changed is drawn again: the state is polled every second, and new nodes each time
// would have the browser lay out and paint the panel again beside the phone every second.
const setText = (node, value) => {
  const text = value == null ? '' : String(value);
  if (node.textContent !== text) node.textContent = text;
};
const logsShown = {};
function show(state) {
  if (document.activeElement !== region && region.value !== state.region) region.value = state.region;
  setText(tracking, state.tracking);
  setText(consent, state.consent);
  setText(delivered, state.delivered);
  for (const [key, list] of Object.entries(logs)) {
    const lines = (state[key] || []).map((line) => JSON.stringify(line));
    const shown = JSON.stringify(lines);
    if (logsShown[key] === shown) continue;
    logsShown[key] = shown;
    const items = lines.map((line) => el('li', {}, line));
    list.replaceChildren(...(items.length ? items : [el('li', { class: 'note' }, 'nothing yet')]));
  }
}

async function poll() {
  try {
    const response = await fetch('/privacy', { cache: 'no-store' });
    if (response.ok) show(await response.json());
  } catch (e) {
    console.warn(e);
  }
  setTimeout(poll, 1000);
}
poll();

// The ads SDK's GDPR consent form.
promptKinds['gdpr-consent'] = (prompt, { answer, el: make, button }) => [
  make('h3', {}, 'Plannora asks for your consent to use your personal data to:'),
  make('p', {}, 'Measure how the app is used (analytics) and show personalised ads. You can change your '
    + 'choice at any time in the privacy options.'),
  make('div', { class: 'actions' },
       button('Do not consent', () => answer(prompt.id, { choice: 'decline' })),
       button('Consent', () => answer(prompt.id, { choice: 'consent' }), true))];

// The system's tracking prompt.
promptKinds.tracking = (prompt, { answer, el: make, button }) => [
  make('h3', {}, 'Allow “Plannora” to track your activity across other companies’ apps and websites?'),
  make('p', {}, 'Your data will be used to deliver personalised ads to you.'),
  make('div', { class: 'actions' },
       button('Ask App Not to Track', () => answer(prompt.id, { status: 'denied' })),
       button('Allow', () => answer(prompt.id, { status: 'authorized' }), true))];

// The feedback tool's support chat: what is written stays on this page.
promptKinds['support-chat'] = (prompt, { answer, el: make, button }) => {
  const messages = make('ol', { class: 'privacy-log', 'aria-label': 'Conversation' },
                        make('li', {}, 'Support: Hi! How can we help?'));
  const field = make('input', { type: 'text', placeholder: 'Write a message', 'aria-label': 'Message' });
  const send = () => {
    const text = field.value.trim();
    if (!text) return;
    messages.append(make('li', {}, `You: ${text}`));
    field.value = '';
  };
  return [make('h3', {}, (prompt.details && prompt.details.title) || 'Support'), messages,
          make('div', { class: 'row' }, field, button('Send', send)),
          make('div', { class: 'actions' }, button('Close', () => answer(prompt.id, { closed: true }), true))];
};
