// trelan.js: the page's half of the web host: the key caps and the PC keyboard with the
// window's press and repeat rules, painting the display, the boxes, the key movie's commands
// and its file in the browser's storage. Leans on index.html and the wasm's exports
// (trelan-web.js, started after this script set Module up).
"use strict";

(function () {
  const kMovieFile = "/TRELANmv.dat";
  const kUploadFile = "/TRELANmv.upload";  // an uploaded file while it is checked (web_host.cpp)
  const kMovieStorage = "trelan.movie";  // the movie file's bytes, base64
  const kFirstRepeatMs = 500, kRepeatMs = 100, kMaxState = 255;
  const kMouse = 1, kPcKey = 2;
  // PcKey of front_panel_keys.h, by the browser's key names.
  const kPcKeys = {
    F1: 1, F2: 2, F3: 3, F4: 4, F12: 5, PageUp: 6, PageDown: 7, ArrowUp: 8, ArrowDown: 9,
    ArrowLeft: 10, ArrowRight: 11, Escape: 12, Enter: 13, Backspace: 14, c: 15, C: 15, s: 16,
    S: 16,
  };
  const kCapColours = [
    [/^POWER$/, "#d0453a", "#8a1e18"], [/^START$/, "#4ea85c", "#1f622c"],
    [/^(ENTER|ESC)$/, "#5d6f86", "#2c3848"], [/^F[1-4]$/, "#7a8490", "#444b54"],
    [/./, "#555d67", "#2a2f35"],
  ];

  const $ = (id) => document.getElementById(id);
  const display = $("display"), zoomDisplay = $("zoom-display");
  const contexts = [display.getContext("2d"), zoomDisplay.getContext("2d")];
  let image = null;
  let pending = null;  // the page's rectangle not yet on the canvases
  let movieState = 0;  // 0 idle, 1 recording, 2 playing
  let dialogOpen = false;
  const keys = [];     // per front-panel key: its element and press state
  const pcKeysDown = new Map();  // KeyboardEvent.code -> front-panel key

  const T = {
    events: [],
    waker: null,
    startedAt: performance.now(),
    firstPaintMs: -1,
    // The pump's sleep: until performance.now() reaches due or an event is queued. A timer
    // that fires early sleeps again here: waking the program costs far more.
    wait(due) {
      if (T.events.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = 0;
        const sleep = () => { timer = setTimeout(check, Math.max(0, Math.ceil(due - performance.now()))); };
        function check() {
          if (performance.now() < due) sleep();
          else done();
        }
        function done() {
          clearTimeout(timer);
          T.waker = null;
          resolve();
        }
        T.waker = done;
        sleep();
      });
    },
    push(kind, a, b) {
      T.events.push([kind, a, b]);
      if (T.waker) T.waker();
    },
    // The rectangle of the page's pixels at rgba (an offset into the wasm's memory) that
    // changed; the canvases take all changes of a frame at once, before it is drawn.
    paint(rgba, x, y, w, h) {
      if (!pending) {
        pending = { rgba, x0: x, y0: y, x1: x + w, y1: y + h };
        requestAnimationFrame(flushPaint);
        return;
      }
      pending.rgba = rgba;
      pending.x0 = Math.min(pending.x0, x), pending.y0 = Math.min(pending.y0, y);
      pending.x1 = Math.max(pending.x1, x + w), pending.y1 = Math.max(pending.y1, y + h);
    },
    askYesNo(title, text) { return showBox(title, text, "warning", true).then((v) => v === "yes"); },
    inform(title, text, error) {
      return showBox(title, text, error ? "error" : "", false).then(() => undefined);
    },
    movieChanged(state) {
      movieState = state;
      saveMovie();
      updateMovieMenu();
    },
    quit() { setStatus("The program has ended; reload the page to start it again."); },
  };

  function flushPaint() {
    const { rgba, x0, y0, x1, y1 } = pending;
    pending = null;
    // The memory's buffer is replaced when it grows.
    const buffer = Module.HEAPU8.buffer;
    if (!image || image.data.buffer !== buffer || image.data.byteOffset !== rgba)
      image = new ImageData(new Uint8ClampedArray(buffer, rgba, 320 * 240 * 4), 320, 240);
    contexts[0].putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
    if (!$("zoom").hidden) contexts[1].putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
    if (T.firstPaintMs < 0) T.firstPaintMs = performance.now() - T.startedAt;
    display.dataset.paints = String((Number(display.dataset.paints) || 0) + 1);
  }

  function setStatus(text) { $("status").textContent = text; }

  // ---- Boxes -----------------------------------------------------------------------------
  function showBox(title, text, kind, yesNo) {
    releaseAll();
    const box = $("box");
    $("box-title").textContent = title;
    $("box-title").className = kind;
    $("box-text").textContent = text;
    $("box-yes").hidden = !yesNo;
    $("box-no").hidden = !yesNo;
    $("box-ok").hidden = yesNo;
    dialogOpen = true;
    return new Promise((resolve) => {
      box.addEventListener("close", () => {
        dialogOpen = false;
        // Escape closes the box without a value: No, as anything but Yes.
        resolve(box.returnValue || "no");
      }, { once: true });
      box.returnValue = "";
      box.showModal();
      (yesNo ? $("box-no") : $("box-ok")).focus();
    });
  }

  // ---- Keys ------------------------------------------------------------------------------
  function report(k, count) { T.push(1, k, count); }

  function press(k, holder) {
    const key = keys[k];
    const wasUp = key.holders === 0;
    key.holders |= holder;
    if (!wasUp) return;
    key.state = 1;
    key.el.classList.add("down");
    report(k, 1);
    key.timer = setTimeout(function repeat() {
      if (dialogOpen) { release(k); return; }
      key.timer = setTimeout(repeat, kRepeatMs);
      const old = key.state;
      if (key.state < kMaxState) ++key.state;
      report(k, old + 1);
    }, kFirstRepeatMs);
  }

  function releaseBy(k, holder) {
    const key = keys[k];
    if ((key.holders & holder) === 0) return;
    key.holders &= ~holder;
    if (key.holders === 0) release(k);
  }

  function release(k) {
    const key = keys[k];
    key.holders = 0;
    clearTimeout(key.timer);
    key.state = 0;
    key.el.classList.remove("down");
  }

  function releaseAll() {
    pcKeysDown.clear();
    for (let k = 0; k < keys.length; ++k) release(k);
  }

  function buildKeys() {
    const holder = $("keys");
    const legend = (k, which) => Module.UTF8ToString(Module._trelan_key_legend(k, which));
    for (let k = 0; k < 17; ++k) {
      const [x, y, w, h] = [0, 1, 2, 3].map((f) => Module._trelan_key_field(k, f));
      const caption = legend(k, 0), sub = legend(k, 1);
      const el = document.createElement("button");
      el.type = "button";
      el.className = "key" + (h < 30 ? " small" : "");
      el.tabIndex = -1;
      el.dataset.key = String(k);
      el.setAttribute("aria-label", sub && !/^\d/.test(sub) ? caption + " " + sub : caption);
      Object.assign(el.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px" });
      const colours = kCapColours.find(([re]) => re.test(caption));
      const cap = document.createElement("span");
      cap.className = "cap";
      cap.style.setProperty("--top", colours[1]);
      cap.style.setProperty("--bottom", colours[2]);
      const c = document.createElement("span");
      c.className = "caption" + ([...caption].length === 1 ? " symbol" : caption.length > 3 ? " long" : "");
      c.textContent = caption;
      cap.appendChild(c);
      if (sub) {
        const s = document.createElement("span");
        s.className = "sub" + (/^\d/.test(sub) ? "" : " word");
        s.textContent = sub;
        cap.appendChild(s);
      }
      el.appendChild(cap);
      el.addEventListener("pointerdown", (e) => {
        if (e.button !== 0 || dialogOpen) return;
        e.preventDefault();
        el.setPointerCapture(e.pointerId);
        press(k, kMouse);
      });
      const up = () => releaseBy(k, kMouse);
      el.addEventListener("pointerup", up);
      el.addEventListener("pointercancel", up);
      el.addEventListener("lostpointercapture", up);
      el.addEventListener("contextmenu", (e) => e.preventDefault());
      holder.appendChild(el);
      keys.push({ el, holders: 0, state: 0, timer: 0 });
    }
  }

  // A PC key presses its front-panel key as a click does: one press, the page's own repeat
  // while it is held (the keyboard's auto-repeat is ignored), up on release.
  function frontPanelKeyOf(e) {
    const pc = kPcKeys[e.key] || 0;
    const ch = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    return Module._trelan_key_for_pc(pc, ch);
  }

  function onKeyDown(e) {
    if (dialogOpen || e.ctrlKey || e.altKey || e.metaKey || !T.ready) return;
    const k = frontPanelKeyOf(e);
    if (k < 0) return;
    e.preventDefault();
    if (e.repeat) return;
    const held = pcKeysDown.get(e.code);
    if (held !== undefined) releaseBy(held, kPcKey);
    pcKeysDown.set(e.code, k);
    press(k, kPcKey);
  }

  function onKeyUp(e) {
    const k = pcKeysDown.get(e.code);
    if (k === undefined) return;
    e.preventDefault();
    pcKeysDown.delete(e.code);
    // Another PC key may still hold the same front-panel key ('8' and '?').
    for (const other of pcKeysDown.values()) if (other === k) return;
    releaseBy(k, kPcKey);
  }

  // ---- The enlarged display --------------------------------------------------------------
  // Twice the display in CSS pixels, rounded to a whole number of device pixels per page
  // pixel so that every page pixel is a square of the same size.
  function sizeZoom() {
    const dpr = window.devicePixelRatio || 1;
    const perPixel = Math.max(1, Math.round(2 * dpr));
    zoomDisplay.style.width = (320 * perPixel) / dpr + "px";
    zoomDisplay.style.height = (240 * perPixel) / dpr + "px";
  }

  function toggleZoom() {
    const zoom = $("zoom");
    zoom.hidden = !zoom.hidden;
    $("cmd-display").setAttribute("aria-pressed", String(!zoom.hidden));
    if (!zoom.hidden) {
      sizeZoom();
      contexts[1].drawImage(display, 0, 0);  // it was not painted while hidden
    }
  }

  function watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => { sizeZoom(); watchPixelRatio(); }, { once: true });
  }

  // ---- The key movie ---------------------------------------------------------------------
  function movieBytes() {
    try { return Module.FS.readFile(kMovieFile); } catch (e) { return null; }
  }

  function saveMovie() {
    const bytes = movieBytes();
    try {
      if (bytes === null) { localStorage.removeItem(kMovieStorage); return; }
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      localStorage.setItem(kMovieStorage, btoa(text));
    } catch (e) {
      setStatus("The movie cannot be kept in this browser's storage: " + e.message);
    }
  }

  function loadMovie() {
    let text = null;
    try { text = localStorage.getItem(kMovieStorage); } catch (e) { text = null; }
    if (text === null) return;
    try {
      const raw = atob(text);
      const bytes = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      Module.FS.writeFile(kMovieFile, bytes);
    } catch (e) {
      setStatus("The stored movie could not be read; it was left out.");
    }
  }

  function updateMovieMenu() {
    $("cmd-play").setAttribute("aria-pressed", String(movieState === 2));
    $("cmd-record").setAttribute("aria-pressed", String(movieState === 1));
    const idle = movieState === 0;
    $("cmd-delete").disabled = !idle;
    $("cmd-upload").disabled = !idle;
    $("cmd-download").disabled = movieState === 1 || movieBytes() === null;
  }

  function downloadMovie() {
    const bytes = movieBytes();
    if (bytes === null) { T.inform("Warning", "Movie not found.", true); return; }
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = "TRELANmv.dat";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  async function uploadMovie(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    // The instrument's own check, the same as the desktop's: whole 5-byte records of a key
    // code that a key puts and a tick from 0 to 24 hours, in order.
    let why;
    try {
      Module.FS.writeFile(kUploadFile, bytes);
      why = Module.UTF8ToString(Module._trelan_check_uploaded_movie());
    } catch (e) {
      why = "cannot read: " + e.message;
    }
    try { Module.FS.unlink(kUploadFile); } catch (e) { /* it was not written */ }
    if (why !== "") {
      await T.inform("Error", file.name + ": " + why, true);
      return;
    }
    if (movieState !== 0) return;
    if (movieBytes() !== null && !(await T.askYesNo("Warning", "Delete existing movie?"))) return;
    Module.FS.writeFile(kMovieFile, bytes);
    saveMovie();
    updateMovieMenu();
    setStatus("Movie loaded: " + bytes.length / 5 + " keys.");
  }

  // ---- Start -----------------------------------------------------------------------------
  function wireCommands() {
    $("cmd-display").addEventListener("click", toggleZoom);
    $("cmd-play").addEventListener("click", () => T.push(2, 0, 0));
    $("cmd-record").addEventListener("click", () => T.push(2, 1, 0));
    $("cmd-delete").addEventListener("click", () => T.push(2, 2, 0));
    $("cmd-download").addEventListener("click", downloadMovie);
    $("cmd-upload").addEventListener("click", () => $("movie-file").click());
    $("movie-file").addEventListener("change", (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) uploadMovie(file);
    });
    $("cmd-about").addEventListener("click", () => T.inform("About",
      "TRELAN\n\nFault Locator Bridge\n\nDemo program\n\nVersion: " +
      Module.UTF8ToString(Module._trelan_version()) + "\n\n" +
      "TRELAN Test Instruments\nDemonstration Department\n12 Junction Row, Cableton\n" +
      "demo@trelan.example", false));
    document.addEventListener("keydown", onKeyDown);
    document.addEventListener("keyup", onKeyUp);
    window.addEventListener("blur", releaseAll);
    document.addEventListener("visibilitychange", () => { if (document.hidden) releaseAll(); });
  }

  window.Module = {
    trelan: T,
    preRun: [() => loadMovie()],
    onRuntimeInitialized() {
      buildKeys();
      updateMovieMenu();
      T.ready = true;
      T.readyMs = performance.now() - T.startedAt;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => setStatus("The instrument stopped: " + what),
  };
  for (const c of contexts) { c.fillStyle = "#000"; c.fillRect(0, 0, 320, 240); }
  wireCommands();
  watchPixelRatio();
})();
