// The information page's link to the game's social-network page: the redirect service
// is asked which address to open (product, version, language, country and device in the
// query) off the frame, and the answer opens in the desktop's browser while the game
// goes on. "Sorry" opens the fixed page; an answer that is not a web address opens nothing.
#ifndef CORTEX_PLATFORM_SOCIALLINK_H
#define CORTEX_PLATFORM_SOCIALLINK_H

#include <atomic>
#include <string>

//! Set while a link request runs (and after it succeeded); cleared when it fails.
extern std::atomic<bool> s_bTwitterOK;

//! Starts the link request: false, with s_bTwitterOK cleared, when it cannot be made.
//! While one runs, a second start starts nothing and answers true.
bool startTwitter();
//! The request's address, placeholders filled.
std::string TwitterRedirectLink();
//! How long a request may go unanswered, on the game's clock.
const int kTwitterTimeoutMs = 13000;
//! Counts ms of the game's clock against the running request: once it has waited
//! kTwitterTimeoutMs it has failed (s_bTwitterOK cleared) and its late answer is dropped.
//! The network's own time-out counts real time, which a stepped run outpaces.
void TwitterWaited(int ms);
//! A request is running: the activity indicator shows.
bool IsTwitterBusy();
//! The activity indicator: shown from the first start on, whatever the request does.
bool IsTwitterIndicatorShown();
//! Waits for a running request (the end of a test or of the program).
void WaitTwitter();
//! What the last finished request opened ("" when nothing).
std::string LastTwitterOpened();

#endif
