// storage.js: the memory file's copy in the browser's IndexedDB (one record, the file's bytes
// as they are) and the browser's reasons for refusing storage in words. Leans on IndexedDB
// and page_texts.js.
"use strict";

window.TrelanStorage = (function () {
  const pageText = window.TrelanPageTexts.text;
  const kDatabase = "trelan", kStore = "files", kMemoryKey = "memory";

  function open() {
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(kDatabase, 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(kStore);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error(pageText("storageBlocked")));
    });
  }

  // One request in a transaction of its own; resolves once the transaction is committed.
  async function run(mode, call) {
    const db = await open();
    try {
      return await new Promise((resolve, reject) => {
        const transaction = db.transaction(kStore, mode);
        const request = call(transaction.objectStore(kStore));
        transaction.oncomplete = () => resolve(request.result);
        transaction.onerror = () => reject(transaction.error || request.error);
        transaction.onabort = () => reject(transaction.error || new Error(pageText("storageCutOff")));
      });
    } finally {
      db.close();
    }
  }

  return {
    // The kept memory file's bytes, or null when none is kept.
    async getMemory() {
      const value = await run("readonly", (s) => s.get(kMemoryKey));
      return value instanceof Uint8Array ? value : value ? new Uint8Array(value) : null;
    },
    putMemory(bytes) { return run("readwrite", (s) => s.put(new Uint8Array(bytes), kMemoryKey)); },
    deleteMemory() { return run("readwrite", (s) => s.delete(kMemoryKey)); },
    // A refusal of the browser's storage in words a user understands.
    reason(e) {
      const name = e && e.name;
      if (name === "QuotaExceededError") return pageText("storageFull");
      if (name === "SecurityError" || name === "InvalidStateError")
        return pageText("storageForbidden");
      return (e && e.message) || String(e);
    },
  };
})();
