// trelan.js: the page's half of the web host: loading the instrument, the key caps and the
// PC keyboard with the window's press and repeat rules, painting the display, the boxes, the
// key movie and the memory file in the browser's storage, the face's size. Leans on
// index.html, page_texts.js (every word it shows), storage.js and the wasm's exports
// (trelan-web.js, which this script starts).
"use strict";

(function () {
  const kMovieFile = "/TRELANmv.dat";
  const kUploadFile = "/TRELANmv.upload";  // an uploaded file while it is checked (web_host.cpp)
  const kMovieStorage = "trelan.movie";  // the movie file's bytes, base64
  const kKeepMemorySetting = "trelan.keepMemory";  // "1" while the page keeps the memory
  // The memory file in the page's file system (web_memory.h) and its download's name.
  const kMemoryFile = "/TRELANnv.dat", kUploadedMemoryFile = "/TRELANnv.upload";
  const kMemoryDownloadName = "trelan-memory.mem";
  const kMemoryCommand = { keepFromNow: 0, openUploaded: 1, download: 2 };
  // A movie whose first key is further ahead than this says so in the title (50 ms ticks).
  const kFarFirstKeyTicks = 200;
  const kFaceWidth = 340, kFaceHeight = 500;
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
  const store = window.TrelanStorage;  // storage.js
  const texts = window.TrelanPageTexts, pageText = texts.text;  // page_texts.js
  let movieFromOtherTab = false;  // another tab stored a movie since this one last did
  let lastMovieText = null;       // the movie as this tab last stored or read it
  let memoryNote = "";            // the memory line under the face
  let downloadWaiter = null;      // the pending Download memory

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
    askYesNo(title, body) { return showBox(title, body, "warning", true).then((v) => v === "yes"); },
    inform(title, body, error) {
      return showBox(title, body, error ? "error" : "", false).then(() => undefined);
    },
    movieChanged(state) {
      movieState = state;
      saveMovie();
      updateMovieMenu();
    },
    quit() { setStatus(pageText("programEnded")); },
    note(line) { setStatus(line); },
    // The page's words for a host message's template (the movie's boxes).
    translateMessage(context, english) { return texts.hostText(context, english); },
    // Set before the program starts: whether it opens the kept memory file.
    keepMemory: false,
    memoryPath: "",
    memorySaves: 0,  // copies of the memory file put into the browser's storage
    // The memory file in use (path, "" for none) was written: while the page keeps the
    // memory, its bytes go to the browser's storage.
    memoryWritten(path) {
      T.memoryPath = path;
      if (T.keepMemory && path) {
        let bytes = null;
        try { bytes = readMemoryFile(path); } catch (e) { bytes = null; }
        if (bytes) {
          store.putMemory(bytes).then(() => { ++T.memorySaves; }, (e) => {
            setStatus(pageText("memoryNotKept", store.reason(e)));
          });
        }
      }
      showMemoryLine();
    },
    memoryDownloaded(path, why) {
      const waiter = downloadWaiter;
      downloadWaiter = null;
      if (waiter) waiter(path, why);
    },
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
    if (!screenTextDue) screenTextDue = setTimeout(updateScreenText, kScreenTextDelayMs);
  }

  // ---- The display for screen readers ----------------------------------------------------
  // A moment after the display was repainted, its text lines go into the polite live region
  // (one element a line, top to bottom) when they changed, and the soft keys' names follow
  // their labels on this screen ("F1, SAVE"), as the desktop window names them.
  const kScreenTextDelayMs = 50;
  let screenTextDue = 0;
  let screenText = null;
  function updateScreenText() {
    screenTextDue = 0;
    const text = Module.UTF8ToString(Module._trelan_screen_text());
    if (text !== screenText) {
      screenText = text;
      const lines = text.split("\n").filter((line) => line !== "").map((line) => {
        const p = document.createElement("p");
        p.textContent = line;
        return p;
      });
      $("screen-text").replaceChildren(...lines);
    }
    for (const key of keys) {
      if (!key.softKey) continue;
      const label = Module.UTF8ToString(Module._trelan_soft_key_label(key.softKey));
      key.el.setAttribute("aria-label", label ? key.name + ", " + label : key.name);
    }
  }

  function setStatus(text) { $("status").textContent = text; }

  function showMemoryLine() {
    const kept = T.keepMemory && T.memoryPath !== "";
    memoryNote = pageText(kept ? "memoryKeptHere" : T.keepMemory ? "memoryKeptNotOpened" : "memoryLastsForPage");
    $("memory-line").textContent = memoryNote;
  }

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
    // While a lesson plays it has the keys, as a movie has them in the window.
    if (lesson) return;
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
      // Named as the window names it: a numeric legend is the key's second meaning
      // ("PG UP / 4 ghi"), a second word completes the caption ("PRINT SCREEN"); a soft key is
      // named by its label on the screen, its numeric legend in the description.
      const soft = /^F([1-4])$/.exec(caption);
      const numeric = /^\d/.test(sub);
      const name = !sub || soft ? caption : caption + (numeric ? " / " : " ") + sub;
      el.setAttribute("aria-label", name);
      if (soft && sub) el.setAttribute("aria-description", sub);
      const shortcuts = pcShortcutsOf(k);
      if (shortcuts) el.setAttribute("aria-keyshortcuts", shortcuts);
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
        // A pointer that is already gone cannot be captured; its press still counts.
        try { el.setPointerCapture(e.pointerId); } catch (err) { /* no such pointer now */ }
        press(k, kMouse);
      });
      const up = () => releaseBy(k, kMouse);
      el.addEventListener("pointerup", up);
      el.addEventListener("pointercancel", up);
      el.addEventListener("lostpointercapture", up);
      el.addEventListener("contextmenu", (e) => e.preventDefault());
      // A click without a pointer (a screen reader's press action) is one press and release.
      el.addEventListener("click", (e) => {
        if (e.detail !== 0 || dialogOpen || !T.ready) return;
        press(k, kMouse);
        setTimeout(() => releaseBy(k, kMouse), 100);
      });
      holder.appendChild(el);
      keys.push({ el, holders: 0, state: 0, timer: 0, name, softKey: soft ? Number(soft[1]) : 0 });
    }
  }

  // The PC keys that press key k, in the syntax of aria-keyshortcuts: every browser key name
  // and printable character that frontPanelKeyOf gives k, letters in capitals (either case
  // presses the key), a space as "Space" and a plus sign as "Plus".
  function pcShortcutsOf(k) {
    const candidates = Object.keys(kPcKeys);
    for (let c = 32; c < 127; ++c) candidates.push(String.fromCharCode(c));
    const names = [];
    for (const key of candidates) {
      if (frontPanelKeyOf({ key }) !== k) continue;
      const name = key === " " ? "Space" : key === "+" ? "Plus"
                 : key.length === 1 ? key.toUpperCase() : key;
      if (!names.includes(name)) names.push(name);
    }
    return names.join(" ");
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
  function toggleZoom() {
    const zoom = $("zoom");
    zoom.hidden = !zoom.hidden;
    $("cmd-display").setAttribute("aria-pressed", String(!zoom.hidden));
    if (!zoom.hidden) {
      sizeZoom();
      contexts[1].drawImage(display, 0, 0);  // it was not painted while hidden
    }
  }

  // ---- The key movie ---------------------------------------------------------------------
  function movieBytes() {
    try { return Module.FS.readFile(kMovieFile); } catch (e) { return null; }
  }

  // The movie file into the browser's storage; false (and the reason shown) when refused.
  function saveMovie() {
    const bytes = movieBytes();
    try {
      if (bytes === null) {
        localStorage.removeItem(kMovieStorage);
        lastMovieText = null;
        return true;
      }
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      text = btoa(text);
      if (text === lastMovieText) return true;
      localStorage.setItem(kMovieStorage, text);
      lastMovieText = text;
      movieFromOtherTab = false;
      return true;
    } catch (e) {
      setStatus(pageText("movieNotKept", store.reason(e)));
      return false;
    }
  }

  function loadMovie() {
    let text = null;
    try { text = localStorage.getItem(kMovieStorage); } catch (e) { text = null; }
    lastMovieText = text;
    if (text === null) {
      try { Module.FS.unlink(kMovieFile); } catch (e) { /* there was none */ }
      return;
    }
    try {
      const raw = atob(text);
      const bytes = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      Module.FS.writeFile(kMovieFile, bytes);
    } catch (e) {
      setStatus(pageText("storedMovieUnreadable"));
    }
  }

  // Another tab of the page stored or deleted the movie: this tab takes it over while its
  // own movie is idle, and Record asks before it replaces it.
  function onStorage(e) {
    if (e.key !== kMovieStorage || e.storageArea !== localStorage || !T.ready) return;
    if (e.newValue === lastMovieText) return;
    movieFromOtherTab = e.newValue !== null;
    if (movieState === 0) loadMovie();
    updateMovieMenu();
    setStatus(pageText(e.newValue === null ? "otherTabDeletedMovie" :
      movieState === 0 ? "otherTabMovieTaken" : "otherTabStoredMovie"));
  }

  async function recordMovie() {
    if (movieFromOtherTab && !(await T.askYesNo(pageText("warning"), pageText("recordOverOtherTab")))) return;
    if (movieState === 0 && movieFromOtherTab) loadMovie();
    movieFromOtherTab = false;
    T.push(2, 1, 0);
  }

  // While a movie plays towards a first key far ahead (a dark display), the title and the
  // status line say when the movie begins, as the window's title does.
  let firstKeyDue = -1;
  function showMovieNotice() {
    const ticks = T.ready && movieState === 2 ? Module._trelan_movie_first_key_ticks() : -1;
    let notice = "";
    if (ticks <= kFarFirstKeyTicks) {
      firstKeyDue = -1;
    } else {
      if (firstKeyDue < 0) firstKeyDue = Date.now() + ticks * 50;
      const due = new Date(firstKeyDue), now = new Date();
      const two = (n) => String(n).padStart(2, "0");
      const time = `${two(due.getHours())}:${two(due.getMinutes())}:${two(due.getSeconds())}`;
      const today = due.toDateString() === now.toDateString();
      notice = pageText("movieAt", today ? time : `${two(due.getDate())}/${two(due.getMonth() + 1)} ${time}`);
    }
    // As the window's title: the scenario in use before the program's name, which a waiting
    // movie's notice pushes out.
    const scenario = lesson ? pageText("lessonTitle", lesson.name) : scenarioTitle();
    const name = pageText("title");
    const title = notice ? pageText("windowTitle", notice, scenario || name)
                         : scenario ? pageText("windowTitle", scenario, name) : name;
    if (document.title !== title) document.title = title;
    $("movie-notice").textContent = notice;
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
    if (bytes === null) { T.inform(pageText("warning"), pageText("movieNotFound"), true); return; }
    downloadBytes(bytes, "TRELANmv.dat");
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
      why = pageText("cannotRead", e.message);
    }
    try { Module.FS.unlink(kUploadFile); } catch (e) { /* it was not written */ }
    if (why !== "") {
      await T.inform(pageText("error"), pageText("fileAndReason", file.name, why), true);
      return;
    }
    if (movieState !== 0) return;
    if (movieBytes() !== null && !(await T.askYesNo(pageText("warning"), pageText("deleteExistingMovie")))) return;
    Module.FS.writeFile(kMovieFile, bytes);
    const kept = saveMovie();
    updateMovieMenu();
    // A refusal of the browser's storage stays in the status line, with the load.
    if (kept) setStatus(pageText("movieLoaded", bytes.length / 5));
    else setStatus(pageText("movieLoadedHere", bytes.length / 5, $("status").textContent));
  }

  // ---- The memory ------------------------------------------------------------------------
  // A memory file the program wrote.
  function readMemoryFile(path) {
    return Module.FS.readFile(path);
  }

  function downloadBytes(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // The memory the next power-on starts from, as a file the desktop's --memory opens.
  function downloadMemory() {
    if (downloadWaiter) return;
    downloadWaiter = (path, why) => {
      if (why) { T.inform(pageText("memoryFile"), pageText("memoryCannotWrite", why), true); return; }
      downloadBytes(readMemoryFile(path), kMemoryDownloadName);
      try { Module.FS.unlink(path); } catch (e) { /* already gone */ }
    };
    T.push(3, kMemoryCommand.download, 0);
  }

  // A memory file from the desktop or an earlier download: refused as the desktop refuses it,
  // else the instrument switches off and starts from it.
  async function uploadMemory(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    let why;
    try {
      Module.FS.writeFile(kUploadedMemoryFile, bytes);
      why = Module.UTF8ToString(Module._trelan_check_uploaded_memory());
    } catch (e) {
      why = pageText("memoryUnreadable", e.message);
    }
    if (why !== "") {
      try { Module.FS.unlink(kUploadedMemoryFile); } catch (e) { /* it was not written */ }
      await T.inform(pageText("memoryFile"), pageText("memoryRefused", file.name, why), true);
      return;
    }
    if (!(await T.askYesNo(pageText("warning"), pageText("memoryStartFrom", file.name)))) return;
    T.push(3, kMemoryCommand.openUploaded, 0);
  }

  async function setKeepMemory(on) {
    const box = $("keep-memory");
    if (on) {
      try { localStorage.setItem(kKeepMemorySetting, "1"); } catch (e) { /* asked again next time */ }
      T.keepMemory = true;
      T.push(3, kMemoryCommand.keepFromNow, 0);
      return;
    }
    let kept = true;
    try { kept = (await store.getMemory()) !== null; } catch (e) { kept = true; }
    if (kept && !(await T.askYesNo(pageText("warning"), pageText("memoryDeleteKept")))) {
      box.checked = true;
      return;
    }
    try { localStorage.removeItem(kKeepMemorySetting); } catch (e) { /* nothing kept */ }
    T.keepMemory = false;
    store.deleteMemory().catch(() => {});
    showMemoryLine();
  }

  // The page is hidden or left: the words go to the kept file as the desktop's exit writes
  // them (the browser may end the page without another word).
  function saveMemoryNow() {
    if (!T.ready || !T.keepMemory || !T.memoryPath) return;
    const why = Module.UTF8ToString(Module._trelan_save_memory_now());
    if (why) setStatus(pageText("memoryCannotWrite", why));
  }

  // Results that live only in this page ask before the page is left or reloaded.
  function onBeforeUnload(e) {
    if (!T.ready || (T.keepMemory && T.memoryPath)) return;
    if (Module._trelan_stored_results() <= 0) return;
    e.preventDefault();
    e.returnValue = "";
  }

  // ---- Cable scenarios ------------------------------------------------------------------
  // The title of the scenario in use ("Scenario" in the page's words for an untitled one), ""
  // for the demo readings.
  function scenarioTitle() {
    if (!T.ready) return "";
    const at = Module._trelan_scenario_text(0);
    return at ? Module.UTF8ToString(at) || pageText("scenario") : "";
  }

  // ---- The file readers -------------------------------------------------------------------
  // The window's scenario parser and the runner's parse for lessons are a program of their own
  // (trelan-readers.js and .wasm), loaded when a scenario or a lesson is first opened. What it
  // reads passes to the instrument as the bytes of the plain structures both are built with,
  // once both programs name the same build.
  let readersLoading = null;

  function fileReaders() {
    if (!readersLoading) {
      readersLoading = loadFileReaders();
      readersLoading.catch(() => { readersLoading = null; });  // the next open tries again
    }
    return readersLoading;
  }

  function loadFileReaders() {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "trelan-readers.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error(navigator.onLine === false ? reload("readersNoAnswer")
                                              : copyAgain("readersMissing", "trelan-readers.js")));
      document.body.appendChild(script);
    }).then(() => new Promise((resolve, reject) => {
      window.TrelanReaders({
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        instantiateWasm(imports, done) {
          fetch("trelan-readers.wasm", { credentials: "same-origin" }).then((response) => {
            if (!response.ok) {
              throw new Error(response.status === 404 ? copyAgain("readersMissing", "trelan-readers.wasm")
                                                      : reload("readersRefused", response.status));
            }
            return response.arrayBuffer();
          }, () => { throw new Error(reload("readersNoAnswer")); }).then((bytes) =>
            WebAssembly.instantiate(bytes, imports).catch(() => {
              throw new Error(copyAgain("readersDamaged"));
            })).then((result) => done(result.instance, result.module), reject);
          return {};
        },
      }).then((readers) => {
        const theirs = readers.UTF8ToString(readers._trelan_handover_layout());
        const ours = Module.UTF8ToString(Module._trelan_handover_layout());
        if (theirs !== ours) reject(new Error(copyAgain("readersDamaged")));
        else resolve(readers);
      }, reject);
    }));
  }

  // fn of the readers called with two texts; its answer as a text.
  function readWith(readers, fn, a, b) {
    const aAt = readers.allocateUTF8(a), bAt = readers.allocateUTF8(b);
    try {
      return readers.UTF8ToString(fn(aAt, bAt));
    } finally {
      readers._free(aAt);
      readers._free(bAt);
    }
  }

  // The size bytes at `at` in the readers' memory copied into the instrument's for
  // call(copyAt); call(0) when `at` is 0 (nothing to hand over).
  function handOver(readers, at, size, call) {
    if (!at) return call(0);
    const copyAt = Module._malloc(size);
    Module.HEAPU8.set(readers.HEAPU8.subarray(at, at + size), copyAt);
    try {
      return call(copyAt);
    } finally {
      Module._free(copyAt);
    }
  }

  // A scenario file's text becomes the cable in use, read by the window's parser; a refused
  // file is named with the parser's reason and the scenario in use stays. Its notes come in
  // a box.
  async function openScenario(name, text) {
    let readers;
    try {
      readers = await fileReaders();
    } catch (e) {
      await T.inform(pageText("scenario"), e.message, true);
      return;
    }
    const why = readWith(readers, readers._trelan_read_scenario, text, name);
    if (why === "") {
      handOver(readers, readers._trelan_scenario_bytes(), Module._trelan_scenario_size(),
               (at) => Module._trelan_install_scenario(at));
    }
    showMovieNotice();
    if (why !== "") {
      await T.inform(pageText("scenario"), pageText("scenarioRefused", why), true);
      return;
    }
    setStatus(pageText("scenarioInUse", name));
    const notes = Module.UTF8ToString(Module._trelan_scenario_text(1));
    if (notes) await T.inform(scenarioTitle(), notes, false);
  }

  function useDemoReadings() {
    Module._trelan_use_demo_readings();
    showMovieNotice();
    setStatus(pageText("demoReadingsInUse"));
  }

  function listScenarioExamples() {
    const list = $("scenario-examples");
    for (const example of window.TrelanScenarios || []) {
      const option = document.createElement("option");
      option.value = example.file;
      option.textContent = example.file.replace(/\.toml$/, "");
      list.appendChild(option);
    }
  }

  // ---- Lessons ---------------------------------------------------------------------------
  // A lesson is a runner script played on the page's real time as the window plays it: the
  // runner's parse gives its actions (a bad line refuses it before anything starts), its keys
  // go to the pump as the movie's do, its captions to the strip below the display, its
  // scenario lines switch the cable; the commands only the runner carries out are skipped.
  // While it plays the page's input is ignored and the title names it; at its end the
  // instrument stays as the lesson left it.
  const kLessonFolder = "/lessons";
  const kScenarioFolder = "/scenarios";
  // A switched-on instrument is given this long to switch off before the lesson's first line.
  const kLessonPowerOffMs = 2000;
  const kLessonTickMs = 10;
  const kActionCode = 0, kActionCaption = 1, kActionScenario = 2;
  let lesson = null;

  // The shipped scenarios beside the lessons' folder, where their scenario lines find them.
  function placeLessonFiles(readers, name, text) {
    const fs = readers.FS;
    for (const folder of [kLessonFolder, kScenarioFolder]) {
      try { fs.mkdir(folder); } catch (e) { /* there already */ }
    }
    for (const s of window.TrelanScenarios || []) fs.writeFile(kScenarioFolder + "/" + s.file, s.text);
    const path = kLessonFolder + "/" + name.replace(/[/\\]/g, "_");
    fs.writeFile(path, text);
    return path;
  }

  // The caption's text as the line gives it: everything after the blanks ending the word.
  function captionTextOf(lines, line) {
    const m = /^[ \t]*caption[ \t]*(.*)$/.exec(lines[line - 1] || "");
    return m ? m[1] : "";
  }

  function drawCaptionStrip() {
    const height = Module._trelan_caption_strip_height();
    const rgb = Module._trelan_caption_strip();
    const canvas = $("caption-strip");
    if (canvas.height !== height) canvas.height = height;
    const context = canvas.getContext("2d");
    const image = context.createImageData(320, height);
    for (let i = 0, j = 0; i < 320 * height; ++i) {
      image.data[j++] = Module.HEAPU8[rgb + i * 3];
      image.data[j++] = Module.HEAPU8[rgb + i * 3 + 1];
      image.data[j++] = Module.HEAPU8[rgb + i * 3 + 2];
      image.data[j++] = 255;
    }
    context.putImageData(image, 0, 0);
  }

  async function playLesson(name, text) {
    if (movieState !== 0) {
      await T.inform(pageText("lesson"), pageText("lessonMovieBusy"), true);
      return;
    }
    stopLesson();
    let readers;
    try {
      readers = await fileReaders();
    } catch (e) {
      await T.inform(pageText("lesson"), e.message, true);
      return;
    }
    const path = placeLessonFiles(readers, name, text);
    const why = readWith(readers, readers._trelan_read_lesson, text, path);
    // The lesson read before is dropped either way.
    const count = why === "" ? readers._trelan_read_lesson_count() : 0;
    Module._trelan_lesson_load(count, why === "" ? readers._trelan_read_lesson_end_ms() : 0);
    for (let i = 0; i < count; ++i) {
      const field = (f) => readers._trelan_read_lesson_action(i, f);
      handOver(readers, readers._trelan_read_lesson_caption(i), Module._trelan_caption_size(), (captionAt) =>
        handOver(readers, readers._trelan_read_lesson_scenario(i), Module._trelan_scenario_size(), (scenarioAt) =>
          Module._trelan_lesson_add(field(0), field(1), field(2), field(3), captionAt, scenarioAt)));
    }
    if (why !== "") {
      await T.inform(pageText("lesson"), pageText("lessonRefused", why), true);
      return;
    }
    const lines = text.split("\n");
    const actions = [];
    for (let i = 0, n = Module._trelan_lesson_count(); i < n; ++i) {
      const kind = Module._trelan_lesson_action(i, 1);
      actions.push({ index: i, ms: Module._trelan_lesson_action(i, 0), kind,
                     code: Module._trelan_lesson_action(i, 2),
                     caption: kind === kActionCaption
                       ? captionTextOf(lines, Module._trelan_lesson_action(i, 3)) : "" });
    }
    releaseAll();
    let start = performance.now();
    if (Module._trelan_power_is_on()) {
      T.push(4, 0, 1);
      start += kLessonPowerOffMs;
    }
    lesson = { name, actions, next: 0, start, endMs: Module._trelan_lesson_end_ms(), skipped: 0,
               timer: setInterval(tickLesson, kLessonTickMs) };
    $("lesson-caption").textContent = "";
    $("lesson-strip").hidden = false;
    $("cmd-lesson-stop").disabled = false;
    setStatus(pageText("lessonPlaying", name));
    showMovieNotice();
    layout();
    tickLesson();
  }

  function tickLesson() {
    if (!lesson) return;
    // A movie started meanwhile has the instrument: the lesson ends where it stands.
    if (movieState === 2) { stopLesson(); return; }
    const now = performance.now() - lesson.start;
    let switched = false;
    while (lesson.next < lesson.actions.length && now >= lesson.actions[lesson.next].ms) {
      const a = lesson.actions[lesson.next++];
      if (a.kind === kActionCode) {
        T.push(4, a.code, 0);
      } else if (a.kind === kActionCaption || a.kind === kActionScenario) {
        if (Module._trelan_lesson_apply(a.index)) switched = true;
        if (a.kind === kActionCaption) $("lesson-caption").textContent = a.caption;
      } else {
        ++lesson.skipped;
      }
    }
    drawCaptionStrip();
    if (switched) showMovieNotice();
    if (lesson.next === lesson.actions.length && now >= lesson.endMs) {
      const name = lesson.name;
      stopLesson();
      setStatus(pageText("lessonEnded", name));
    }
  }

  // Ends the lesson where it stands: the instrument stays as it is, the caption goes.
  function stopLesson() {
    if (!lesson) return;
    clearInterval(lesson.timer);
    lesson = null;
    Module._trelan_lesson_clear_caption();
    $("lesson-caption").textContent = "";
    $("lesson-strip").hidden = true;
    $("cmd-lesson-stop").disabled = true;
    setStatus(pageText("lessonStopped"));
    showMovieNotice();
    layout();
  }

  function listShippedLessons() {
    const list = $("lesson-examples");
    for (const l of window.TrelanLessons || []) {
      const option = document.createElement("option");
      option.value = l.file;
      option.textContent = l.file.replace(/\.script$/, "");
      list.appendChild(option);
    }
  }

  // ---- The face's size -------------------------------------------------------------------
  // The face fills the room the viewport leaves, at a whole number of screen pixels per CSS
  // pixel of the face where that costs little of it, never below one screen pixel per
  // display pixel; the enlarged display alike, at a whole number of screen pixels per
  // display pixel.
  function fitScale(room, dpr) {
    const snapped = Math.floor(room * dpr) / dpr;
    return snapped >= 0.8 * room && snapped * dpr >= 1 ? snapped : Math.max(room, 1 / dpr);
  }

  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const stage = $("stage");
    const pad = parseFloat(getComputedStyle(stage).paddingLeft) || 0;
    const width = document.documentElement.clientWidth - 2 * pad;
    const top = stage.getBoundingClientRect().top + window.scrollY;
    const below = $("status").offsetHeight + $("memory-line").offsetHeight + 8;
    const height = window.innerHeight - top - below - 2 * pad;
    const scale = fitScale(Math.min(width / kFaceWidth, Math.max(height, 200) / kFaceHeight), dpr);
    $("face").style.transform = `scale(${scale})`;
    Object.assign($("face-box").style, { width: kFaceWidth * scale + "px", height: kFaceHeight * scale + "px" });
    const zoom = $("zoom");
    if (!zoom.hidden) {
      // Twice the display where it fits beside or under the face, else as large as fits.
      const beside = width - kFaceWidth * scale - 20 >= 320 ? width - kFaceWidth * scale - 20 : width;
      const caption = zoom.querySelector(".caption").offsetHeight + 4;
      const room = Math.min(beside / 320, (window.innerHeight - caption - 2 * pad) / 240, 2);
      const perPixel = Math.max(1, Math.floor(room * dpr));
      zoomDisplay.style.width = (320 * perPixel) / dpr + "px";
      zoomDisplay.style.height = (240 * perPixel) / dpr + "px";
    }
  }

  function sizeZoom() { layout(); }

  // ---- Start -----------------------------------------------------------------------------
  function setLoading(text, fraction, error) {
    const box = $("loading");
    box.hidden = text === null;
    if (text === null) return;
    box.classList.toggle("error", !!error);
    $("loading-text").textContent = text;
    const bar = $("loading-bar");
    bar.hidden = !!error;
    if (fraction === null) bar.removeAttribute("value");
    else bar.value = fraction;
  }

  function failToStart(text) {
    T.failed = true;
    setLoading(text, null, true);
  }

  // A failure's sentence and what to do about it.
  const reload = (id, ...args) => pageText("twoSentences", pageText(id, ...args), pageText("reloadToRetry"));
  const copyAgain = (id, ...args) => pageText("twoSentences", pageText(id, ...args), pageText("copyAgain"));

  // The instrument's program with its progress, and a sentence for each way it can fail.
  async function loadProgram(imports) {
    let response;
    try {
      response = await fetch("trelan-web.wasm", { credentials: "same-origin" });
    } catch (e) {
      throw new Error(reload("loadNoAnswer"));
    }
    if (!response.ok) {
      throw new Error(response.status === 404 ? copyAgain("loadWasmMissing")
                                              : reload("loadRefused", response.status));
    }
    // The length is known only when the server sends the file as it is.
    const length = response.headers.get("Content-Encoding") ? 0 :
      Number(response.headers.get("Content-Length")) || 0;
    const parts = [];
    let received = 0;
    const reader = response.body.getReader();
    for (;;) {
      let chunk;
      try {
        chunk = await reader.read();
      } catch (e) {
        throw new Error(reload("loadBroke"));
      }
      if (chunk.done) break;
      parts.push(chunk.value);
      received += chunk.value.length;
      const kb = Math.round(received / 1024);
      setLoading(length ? pageText("loadingKbOf", kb, Math.round(length / 1024)) : pageText("loadingKb", kb),
                 length ? Math.min(1, received / length) : null);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    try {
      return await WebAssembly.instantiate(bytes, imports);
    } catch (e) {
      throw new Error(copyAgain("loadDamaged"));
    }
  }

  function setReady() {
    buildKeys();
    for (const b of document.querySelectorAll("#menu button, #menu input, #menu select")) b.disabled = false;
    $("scenario-examples").disabled = !(window.TrelanScenarios || []).length;
    $("lesson-examples").disabled = !(window.TrelanLessons || []).length;
    $("cmd-lesson-stop").disabled = true;
    updateMovieMenu();
    T.ready = true;
    T.readyMs = performance.now() - T.startedAt;
    setLoading(null);
    $("face").removeAttribute("aria-busy");
  }

  function wireCommands() {
    $("cmd-display").addEventListener("click", toggleZoom);
    $("cmd-play").addEventListener("click", () => T.push(2, 0, 0));
    $("cmd-record").addEventListener("click", recordMovie);
    $("cmd-delete").addEventListener("click", () => T.push(2, 2, 0));
    $("cmd-download").addEventListener("click", downloadMovie);
    $("cmd-upload").addEventListener("click", () => $("movie-file").click());
    $("movie-file").addEventListener("change", (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) uploadMovie(file);
    });
    $("keep-memory").addEventListener("change", (e) => setKeepMemory(e.target.checked));
    $("cmd-memory-download").addEventListener("click", downloadMemory);
    $("cmd-memory-upload").addEventListener("click", () => $("memory-file").click());
    $("memory-file").addEventListener("change", (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) uploadMemory(file);
    });
    $("cmd-scenario-open").addEventListener("click", () => $("scenario-file").click());
    $("scenario-file").addEventListener("change", async (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) openScenario(file.name, await file.text());
    });
    $("scenario-examples").addEventListener("change", (e) => {
      const example = (window.TrelanScenarios || []).find((x) => x.file === e.target.value);
      e.target.value = "";
      if (example) openScenario(example.file, example.text);
    });
    $("cmd-scenario-none").addEventListener("click", useDemoReadings);
    $("cmd-lesson-open").addEventListener("click", () => $("lesson-file").click());
    $("lesson-file").addEventListener("change", async (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) playLesson(file.name, await file.text());
    });
    $("lesson-examples").addEventListener("change", (e) => {
      const shipped = (window.TrelanLessons || []).find((x) => x.file === e.target.value);
      e.target.value = "";
      if (shipped) playLesson(shipped.file, shipped.text);
    });
    $("cmd-lesson-stop").addEventListener("click", stopLesson);
    $("cmd-about").addEventListener("click", () => T.inform(pageText("about"),
      pageText("aboutText", Module.UTF8ToString(Module._trelan_version())), false));
    // The narrow page folds the command strip into a menu.
    $("menu-toggle").addEventListener("click", () => {
      const open = $("menu").classList.toggle("open");
      $("menu-toggle").setAttribute("aria-expanded", String(open));
      layout();
    });
    document.addEventListener("keydown", onKeyDown);
    document.addEventListener("keyup", onKeyUp);
    window.addEventListener("blur", releaseAll);
    document.addEventListener("visibilitychange", () => {
      if (!document.hidden) return;
      releaseAll();
      saveMemoryNow();
    });
    window.addEventListener("pagehide", saveMemoryNow);
    window.addEventListener("beforeunload", onBeforeUnload);
    window.addEventListener("storage", onStorage);
    window.addEventListener("resize", layout);
    setInterval(showMovieNotice, 1000);
  }

  function watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => { layout(); watchPixelRatio(); }, { once: true });
  }

  try { T.keepMemory = localStorage.getItem(kKeepMemorySetting) === "1"; } catch (e) { T.keepMemory = false; }
  $("keep-memory").checked = T.keepMemory;

  window.Module = {
    trelan: T,
    preRun: [() => {
      loadMovie();
      if (!T.keepMemory) return;
      // The kept memory file is in place before the program opens it.
      Module.addRunDependency("kept-memory");
      store.getMemory().then((bytes) => {
        if (bytes) Module.FS.writeFile(kMemoryFile, bytes);
      }, (e) => {
        T.keepMemory = false;
        setStatus(pageText("memoryKeptUnreadable", store.reason(e)));
      }).finally(() => Module.removeRunDependency("kept-memory"));
    }],
    instantiateWasm(imports, done) {
      loadProgram(imports).then((result) => done(result.instance, result.module),
                                (e) => failToStart(e.message));
      return {};
    },
    onRuntimeInitialized: setReady,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      if (!T.failed) setStatus(pageText("stopped", what));
    },
  };
  for (const c of contexts) { c.fillStyle = "#000"; c.fillRect(0, 0, 320, 240); }
  wireCommands();
  listScenarioExamples();
  listShippedLessons();
  watchPixelRatio();
  showMemoryLine();
  layout();
  setLoading(pageText("loading"), null);
  const program = document.createElement("script");
  program.src = "trelan-web.js";
  program.async = true;
  program.onerror = () => failToStart(navigator.onLine === false ? reload("loadNoNetwork")
                                                                  : copyAgain("loadJsMissing"));
  document.body.appendChild(program);
  // The page starts without a network once it was opened (sw.js).
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => { /* the page works online */ });
  }
})();
