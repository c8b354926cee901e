// The room a window manager's title bar takes for a window's title.
#pragma once

class wxTopLevelWindow;

// The width a window needs for its title bar to show its whole title: the
// title in the small bold type title bars commonly use, beside the window
// icon and the minimise, maximise and close boxes (window managers show the
// boxes whatever the window's style asks).
int TitleBarWidth(const wxTopLevelWindow& window);
