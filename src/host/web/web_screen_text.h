// web_screen_text.h: the display's text for the page's screen-reader region and the soft keys'
// names, from the same text trace the runner writes. Leans on app/text_trace and screen events.
#pragma once

// Installs the text trace and the soft-key observer; called once at program start.
void StartWebScreenText();
