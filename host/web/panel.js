// The panel beside the phone: what the platform would show or do outside the App. Prompts the
// App's device services open (pickers, share sheet, link confirmation, permissions, review)
// appear as dialogs here; the link field, the connectivity switch and the route menu act on
// the App as the phone would (a link opened, airplane mode, a jump to a screen).
// The panel's state comes with the screen frames ({"online", "clipboard", "prompts"}); each prompt is drawn
// once and kept until the host drops it.

const promptsBox = document.getElementById('prompts');

async function post(path, body, type = 'application/json') {
  const response = await fetch(path, {
    method: 'POST',
    headers: { 'Content-Type': type },
    body: type === 'application/json' ? JSON.stringify(body) : body,
  });
  if (!response.ok) throw new Error(`${path} answered ${response.status}`);
  return response;
}

const answer = (id, value) => post('/prompt', { id, answer: value }).catch((e) => console.warn(e));

export function el(tag, props = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === 'class') node.className = value;
    else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value);
  }
  for (const child of children) node.append(child);
  return node;
}

function button(text, onclick, primary = false) {
  return el('button', { type: 'button', class: primary ? 'primary' : '', onclick }, text);
}

// A picker: the person chooses real files; each is uploaded, and the prompt is answered with
// the names the host stored them under.
function pickerBody(prompt, title, accept, multiple) {
  const input = el('input', { type: 'file', accept });
  if (multiple) input.multiple = true;
  const status = el('p', { class: 'note' });
  const choose = button('Use file', async () => {
    if (!input.files.length) { status.textContent = 'Choose a file first.'; return; }
    choose.disabled = true;
    status.textContent = 'Uploading…';
    try {
      const files = [];
      for (const file of input.files) {
        const response = await post(`/upload?name=${encodeURIComponent(file.name)}`, file, 'application/octet-stream');
        files.push((await response.json()).file);
      }
      answer(prompt.id, { files });
    } catch (e) {
      status.textContent = `Upload failed: ${e.message}`;
      choose.disabled = false;
    }
  }, true);
  return [el('h3', {}, title), input, status,
          el('div', { class: 'actions' }, button('Cancel', () => answer(prompt.id, { cancelled: true })), choose)];
}

// Prompt kinds drawn by other modules of the page: kind -> (prompt, {answer, el, button}) -> nodes.
export const promptKinds = {};

const permissionNames = {
  notification: 'send you notifications', camera: 'use the camera', photos: 'access your photos',
  microphone: 'use the microphone', speech: 'use speech recognition',
};

function promptBody(prompt) {
  const d = prompt.details || {};
  const cancel = () => answer(prompt.id, { cancelled: true });
  switch (prompt.kind) {
    case 'file': {
      const extensions = (d.groups || []).flatMap((g) => g.extensions || []);
      const accept = extensions.map((e) => `.${e}`).join(',');
      const labels = (d.groups || []).map((g) => g.label).filter(Boolean).join(', ');
      return pickerBody(prompt, labels ? `Choose a file (${labels})` : 'Choose a file', accept, d.multiple);
    }
    case 'image':
      return pickerBody(prompt, d.source === 'camera' ? 'Take a photo (choose a picture file)' : 'Choose a photo',
                        'image/*', false);
    case 'share': {
      const text = el('textarea', { readonly: '', rows: '4' });
      text.value = d.text || '';
      return [el('h3', {}, 'Share'), text,
              el('div', { class: 'actions' },
                 button('Copy', () => navigator.clipboard?.writeText(d.text || '').catch(() => {})),
                 button('Done', () => answer(prompt.id, { shared: true }), true))];
    }
    case 'open-url':
      return [el('h3', {}, 'Open this address?'), el('p', { class: 'uri' }, d.uri || ''),
              el('div', { class: 'actions' },
                 button('Cancel', () => answer(prompt.id, { choice: 'cancel' })),
                 button('Open', () => {
                   if (/^https?:/i.test(d.uri)) window.open(d.uri, '_blank', 'noopener');
                   answer(prompt.id, { choice: 'open' });
                 }, true))];
    case 'open-file': {
      // The system's viewer: the saved file in the page, with the ways out a phone offers.
      const url = /^\/files\//.test(d.url || '') ? d.url : '';
      const preview = el('object', { data: url, type: 'application/pdf', class: 'document-preview',
                                     'aria-label': d.name || 'Document' },
                         el('p', { class: 'note' }, 'This browser cannot show the document here.'));
      return [el('h3', {}, d.name || 'Document'), preview,
              el('div', { class: 'actions' },
                 el('a', { href: url, download: d.name || '', class: 'button', 'data-document-download': '' }, 'Download'),
                 el('a', { href: url, target: '_blank', rel: 'noopener', class: 'button' }, 'Open in new tab'),
                 button('Close', () => answer(prompt.id, { closed: true }), true))];
    }
    case 'store':
      return [el('h3', {}, 'App Store'), el('p', {}, 'The app store page of Plannora would open here.'),
              el('div', { class: 'actions' }, button('Close', () => answer(prompt.id, { closed: true }), true))];
    case 'permission':
      return [el('h3', {}, `“Plannora” would like to ${permissionNames[d.permission] || d.permission}`),
              el('div', { class: 'actions' },
                 button('Never', () => answer(prompt.id, { status: 'permanentlyDenied' })),
                 button('Don’t Allow', () => answer(prompt.id, { status: 'denied' })),
                 button('Allow', () => answer(prompt.id, { status: 'granted' }), true))];
    case 'settings': {
      const rows = Object.entries(d.permissions || {}).map(([name, status]) => {
        const box = el('input', { type: 'checkbox', 'data-permission': name });
        box.checked = status === 'granted';
        return el('label', { class: 'switch' }, box, ` ${name}`);
      });
      return [el('h3', {}, 'Settings › Plannora'), ...rows,
              el('div', { class: 'actions' }, button('Back to app', () => {
                const permissions = {};
                for (const box of promptsBox.querySelectorAll(`[data-prompt-id="${prompt.id}"] [data-permission]`))
                  permissions[box.dataset.permission] = box.checked ? 'granted' : 'denied';
                answer(prompt.id, { permissions });
              }, true))];
    }
    case 'review': {
      let stars = 0;
      const row = el('div', { class: 'stars' });
      for (let i = 1; i <= 5; i++) {
        row.append(button('☆', () => {
          stars = i;
          row.querySelectorAll('button').forEach((b, j) => { b.textContent = j < i ? '★' : '☆'; });
        }));
      }
      return [el('h3', {}, 'Enjoying Plannora?'), el('p', {}, 'Tap a star to rate it on the App Store.'), row,
              el('div', { class: 'actions' }, button('Not Now', cancel),
                 button('Submit', () => answer(prompt.id, { stars }), true))];
    }
    case 'sign-in': {
      // The provider's account sheet: any account typed here signs in through the stand-in.
      const provider = d.provider === 'apple' ? 'Apple' : 'Google';
      const email = el('input', { type: 'email', placeholder: 'name@example.com', 'data-field': 'email' });
      const name = el('input', { type: 'text', placeholder: 'Full name (optional)', 'data-field': 'name' });
      const status = el('p', { class: 'note' });
      const go = () => {
        const address = email.value.trim();
        if (!/^[^\s@:]+@[^\s@:]+\.[^\s@:]+$/.test(address)) { status.textContent = 'Type the account’s e-mail address.'; return; }
        answer(prompt.id, { email: address, name: name.value.trim() });
      };
      return [el('h3', {}, `Sign in with ${provider}`), el('p', {}, 'Choose an account to continue to Plannora.'),
              email, name, status,
              el('div', { class: 'actions' }, button('Cancel', cancel), button('Continue', go, true))];
    }
    default:
      if (promptKinds[prompt.kind]) return promptKinds[prompt.kind](prompt, { answer, el, button });
      return [el('h3', {}, prompt.kind), el('div', { class: 'actions' }, button('Close', cancel, true))];
  }
}

// Notifications the App delivered, as banners over the top of the phone's screen. Tapping one
// opens it in the App (its payload goes back); the cross only hides it.
function bannersBox() {
  let box = document.getElementById('banners');
  if (!box) {
    box = el('div', { id: 'banners', class: 'banners', 'aria-live': 'polite' });
    document.getElementById('phone').append(box);
  }
  return box;
}

function showBanner(prompt) {
  const d = prompt.details || {};
  const open = el('button', { type: 'button', class: 'banner-open', onclick: () => answer(prompt.id, { tapped: true }) },
                  el('span', { class: 'banner-app' }, 'PLANNORA · now'),
                  el('strong', { class: 'banner-title' }, d.title || ''),
                  el('span', { class: 'banner-body' }, d.body || ''));
  const close = el('button', { type: 'button', class: 'banner-close', 'aria-label': 'Dismiss notification',
                               onclick: () => answer(prompt.id, { cancelled: true }) }, '×');
  bannersBox().append(el('section', { class: 'banner', role: 'status', 'data-prompt-id': String(prompt.id),
                                      'data-notification-id': String(d.id ?? '') }, open, close));
}

let online = true;
export function showPanel(panel) {
  if (!panel) return;
  const open = new Set((panel.prompts || []).map((p) => String(p.id)));
  for (const box of [promptsBox, bannersBox()]) {
    for (const node of [...box.children]) if (!open.has(node.dataset.promptId)) node.remove();
  }
  for (const prompt of panel.prompts || []) {
    if (document.querySelector(`[data-prompt-id="${prompt.id}"]`)) continue;
    if (prompt.kind === 'notification') { showBanner(prompt); continue; }
    promptsBox.append(el('section', { class: `prompt prompt-${prompt.kind}`, 'data-prompt-id': String(prompt.id),
                                      role: 'dialog' }, ...promptBody(prompt)));
  }
  // The launcher icon the App chose, on the home screen (names are the app's own, letters only).
  const icon = /^[a-z]+$/.test(panel.launcherIcon || '') ? panel.launcherIcon : 'classic';
  const launcher = document.getElementById('launcher');
  if (launcher && launcher.dataset.icon !== icon) {
    launcher.dataset.icon = icon;
    document.getElementById('launcher-icon').src = `/assets/icons/ic_launcher_${icon}.svg`;
  }
  const clipboard = document.getElementById('clipboard');
  clipboard.hidden = panel.clipboard == null;
  document.getElementById('clipboard-text').textContent = panel.clipboard ?? '';
  online = panel.online !== false;
  document.getElementById('online-switch').checked = online;
  document.getElementById('online-label').textContent = online ? 'Online' : 'Offline (airplane mode)';
  document.body.classList.toggle('offline', !online);
}

document.getElementById('link-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const field = document.getElementById('link-field');
  const uri = field.value.trim();
  if (uri) post('/link', { uri }).catch((e) => console.warn(e));
});

// What the App copied, onto this computer's clipboard.
document.getElementById('clipboard-copy').addEventListener('click', () => {
  navigator.clipboard?.writeText(document.getElementById('clipboard-text').textContent).catch(() => {});
});

// The voice shortcut: what is typed (or said, where the browser recognises speech) goes to the
// App's background worker as "pnrsiri://vexa?text=...", as the phone's shortcut does; the reply
// the App leaves is shown (and spoken, where the browser can speak) once it is there.
const voiceField = document.getElementById('voice-field');
const voiceReply = document.getElementById('voice-reply');
const Recognition = window.SpeechRecognition || window.webkitSpeechRecognition;
if (Recognition) {
  const listen = document.getElementById('voice-listen');
  listen.hidden = false;
  listen.addEventListener('click', () => {
    const recognition = new Recognition();
    recognition.lang = navigator.language || 'en-GB';
    recognition.onresult = (event) => { voiceField.value = event.results[0][0].transcript; };
    recognition.onerror = () => { voiceReply.textContent = 'Speech was not recognised: type the request instead.'; };
    recognition.start();
  });
}
document.getElementById('voice-form').addEventListener('submit', async (event) => {
  event.preventDefault();
  const text = voiceField.value.trim();
  if (!text) return;
  voiceReply.textContent = 'Asking Vexa…';
  try {
    await post('/widget-intent', { uri: `pnrsiri://vexa?text=${encodeURIComponent(text)}` });
    for (let waited = 0; waited < 90000; waited += 500) {
      await new Promise((resolve) => setTimeout(resolve, 500));
      const { reply } = await (await fetch('/voice-reply', { cache: 'no-store' })).json();
      if (!reply) continue;
      voiceReply.textContent = reply;
      if (window.speechSynthesis) window.speechSynthesis.speak(new SpeechSynthesisUtterance(reply));
      return;
    }
    voiceReply.textContent = 'No answer from the App.';
  } catch (e) {
    voiceReply.textContent = 'The request could not be sent.';
    console.warn(e);
  }
});

document.getElementById('online-switch').addEventListener('change', (event) => {
  post('/device', { online: event.target.checked }).catch((e) => console.warn(e));
});

document.getElementById('route-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const location = document.getElementById('route-menu').value;
  if (location) post('/input', { type: 'route', location }).catch((e) => console.warn(e));
});

// The flavour (production draws the screen without the device frame) and the route menu.
export async function loadHostInfo() {
  const info = await (await fetch('/host')).json();
  document.body.classList.toggle('production', info.flavour === 'production');
  const menu = document.getElementById('route-menu');
  menu.replaceChildren(...info.routes.map((r) => el('option', { value: r }, r)));
  return info;
}
