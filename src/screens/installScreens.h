#pragma once
// Hooks the screens into the layers below them: the waiting mask of the request channel, the
// screens of their scene ids, the windows the login controller shows, the desktop channel's login
// window and the channel's messages. The program calls it once at start-up.
void installScreens();
