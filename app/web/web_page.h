#pragma once

// What the browser's page and the game say to each other (tools/web/shell.html):
//   - every committed store write is copied from the page's memory file system to the
//     browser's lasting storage (the page also copies it when it is hidden or left);
//   - the page may run console lines (docs/console.md) on the live game, for its tests.

namespace app {

class WindowSession;

/// Joins the page to `session` until endWebPage.
void startWebPage(WindowSession& session);
void endWebPage();

}  // namespace app
