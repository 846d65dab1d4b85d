// page_externs.js: the names the page's script (web/trelan.js) and the program's glue share,
// which the glue's minifier must keep. Leans on the glue's calls into Module.trelan and the
// page's calls of the glue's file system.
/** @externs */

// What the glue has of the page: Module.trelan, the page's side of the host.
/** @const */
var TrelanPageSide = {};
TrelanPageSide.trelan;
TrelanPageSide.wait;
TrelanPageSide.events;
TrelanPageSide.paint;
TrelanPageSide.translateMessage;
TrelanPageSide.askYesNo;
TrelanPageSide.inform;
TrelanPageSide.movieChanged;
TrelanPageSide.note;
TrelanPageSide.quit;
TrelanPageSide.keepMemory;
TrelanPageSide.memoryWritten;
TrelanPageSide.memoryDownloaded;

// What the page calls of Module.FS.
/** @const */
var TrelanPageFiles = {};
TrelanPageFiles.readFile;
TrelanPageFiles.writeFile;
TrelanPageFiles.unlink;
TrelanPageFiles.mkdir;
