#!/usr/bin/env python3
"""The whole journey of a viewer with the real client in a real X window,
driven by remote keys only. Each step checks the service's state through
its admin interface (never the screen) and leaves a screenshot NN-step.png.

Usage: journey.py BUILD_DIR   (JOURNEY_TIME_SCALE stretches every wait,
JOURNEY_CLIENT_WRAPPER runs the client under e.g. valgrind)."""

import os
import re
import shutil
import signal
import sys
import tempfile
import time
import traceback
import urllib.parse

import harness
import journey_config
import onscreenkeyboard
from harness import StepFailed

USER, PASSWORD = "demo", "murmelo"
DEMO_ID = "4816309"
POST_TEXT = "journey 42"
REPLY_TEXT = "nice"
SEARCH_WORD = "weekend"
MESSAGE_TEXT = "see you"
LEAVER = "yuki"


def password_in(text):
    """The password is also the product's name, which the log uses as a
    word of its own ("murmelo main function", "murmelo.json: ..."): only a
    value of its own counts."""
    return re.search(r'["=:\[][ \t]*%s\b|\b%s[ \t]*["&\]]' % (PASSWORD, PASSWORD), text) is not None


class Journey:
    def __init__(self, h):
        self.h = h
        self.number = 0

    # ---- step plumbing ---------------------------------------------------
    def step(self, name, action):
        self.number += 1
        label = "%02d-%s" % (self.number, name)
        self.h.step = label
        started = time.monotonic()
        self.h.mark()
        self.shot_taken = False
        action()
        if not self.shot_taken:
            self.shot()
        print("  %-24s ok  (%.1f s)" % (label, time.monotonic() - started), flush=True)

    def shot(self):
        """The step's screenshot, taken now (before the window goes away)."""
        self.h.screenshot(self.h.step)
        self.shot_taken = True

    def keys(self, *names):
        self.h.keys(*names)

    def type_text(self, text):
        """Types on the on-screen keyboard with arrows and OK, then Enter."""
        self.h.keys(*onscreenkeyboard.remote_keys(text), pause=0.06)

    def settle(self, quiet=0.6, seconds=20):
        """Waits until the client's log has been quiet for a moment: its
        answer to the last key (loading, painting, pictures) is done."""
        last = {"size": -1, "since": time.monotonic()}

        def quiet_now():
            size = self.h.client_log_size()
            now = time.monotonic()
            if size != last["size"]:
                last.update(size=size, since=now)
            return now - last["since"] >= quiet * harness.time_scale()

        self.h.wait_for("the client to settle", quiet_now, seconds)

    def since_mark(self, pattern, what, seconds=20):
        return self.h.wait_client_log(what, pattern, seconds, since=self.log_mark)

    def mark_client_log(self):
        self.log_mark = self.h.client_log_size()

    def demo_view(self, path):
        return self.h.admin_get("as-demo/1.1/" + path)

    @staticmethod
    def pictures(entries):
        return {e["path"].rsplit("/", 1)[-1].split(".")[0] for e in entries if e["path"].startswith("/img/")}

    def expect_pictures(self, what, tweets):
        """The pictures of the shown tweets' authors were fetched (those the
        client had not fetched before)."""
        before = self.pictures(self.h.admin_get("log")[:self.h.log_seen])
        authors = {t["user"]["screen_name"] for t in tweets} - before
        self.h.wait_for(what, lambda: authors <= self.pictures(self.h.new_requests()), 20)

    def no_failed_request(self):
        failed = [e for e in self.h.new_requests() if e["status"] not in (200, 302)]
        if failed:
            raise StepFailed("the service refused: %s" % failed[0])

    # ---- the journey -----------------------------------------------------
    def run(self, config):
        h = self.h
        self.log_mark = 0
        h.start_client(config, "client-1.log")
        self.step("accounts", self.accounts)
        self.step("signin-page", self.signin_page)
        self.step("signin-filled", self.signin_filled)
        self.step("home", self.signed_in)
        self.step("home-page-down", self.page_down)
        self.step("home-page-up", self.page_up)
        self.step("post", self.post)
        self.step("reply", self.reply)
        self.step("retweet", self.retweet)
        self.step("favourite", self.favourite)
        self.step("delete", self.delete)
        self.step("search", self.search)
        self.step("search-paging", self.search_paging)
        self.step("search-more", self.search_more)
        self.step("search-favourite", self.search_favourite)
        self.step("profile", self.profile)
        self.step("profile-following", self.profile_following)
        self.step("profile-other", self.profile_other)
        self.step("profile-back", self.profile_back)
        self.step("friends", self.friends)
        self.step("unfollow", self.unfollow)
        self.step("follow", self.follow)
        self.step("messages", self.messages)
        self.step("conversation", self.conversation)
        self.step("message-sent", self.send_message)
        self.step("message-refused", self.refused_message)
        self.step("logout", self.logout)
        self.step("stored-account", self.restart)
        self.step("stored-home", self.stored_sign_in)
        self.step("exit", self.terminate)
        self.check_logs()

    def accounts(self):
        self.h.wait_client_log("the account screen", r"murmelo main function,a exec", 60)
        self.settle()

    def signin_page(self):
        self.mark_client_log()
        self.keys("ok")  # "New"
        self.h.wait_request("the sign-in page", "/oauth/authorize", method="GET")
        self.since_mark("has search button", "the sign-in page's fields")
        self.settle()

    def signin_filled(self):
        self.keys("ok")  # the user name field
        self.type_text(USER)
        self.keys("down", "ok")  # the password field
        self.type_text(PASSWORD)
        self.keys("down")  # "remember me"
        self.mark_client_log()
        self.keys("ok")
        self.since_mark(r"mOfflineAccess= true", "remember me ticked")
        self.keys("down")  # "Sign in and allow"
        self.settle()
        if any(e["path"].startswith("/oauth/authorize") and e["method"] == "POST" for e in self.h.new_requests()):
            raise StepFailed("the form was sent before Allow")

    def signed_in(self):
        self.mark_client_log()
        self.keys("ok")
        self.h.wait_request("the form sent with the typed user name and remember me", "/oauth/authorize",
                            method="POST", status=302,
                            params={"session[username_or_email]": USER, "remember_me": "1"})
        self.h.wait_request("the access token", "/oauth/access_token")
        self.h.wait_request("the home timeline", "/statuses/home_timeline.json")
        self.since_mark(r'handleHomeTweetsCB, success= "home" true', "the home timeline shown")
        self.home = self.demo_view("statuses/home_timeline.json?count=20")
        self.settle()
        self.page = self.page_size()
        self.expect_pictures("the first page's pictures", self.home[:self.page])

    def next_page(self, tweets, what):
        """Yellow turns the page: the pictures of its authors are fetched."""
        self.keys("yellow")
        self.expect_pictures(what, tweets)
        self.settle()
        self.no_failed_request()

    def page_size(self):
        """The tweets a page holds on this screen: the first page painted
        last since the mark (the rows that fit, at most five)."""
        counts = re.findall(r"tweet count = (\d+), itemCount=\d+, start = 0\b", self.h.client_log()[self.log_mark:])
        if not counts:
            raise StepFailed("no first page was painted")
        return int(counts[-1])

    def page_down(self):
        self.next_page(self.home[self.page:2 * self.page], "the second page's pictures")

    def page_up(self):
        self.keys("green")
        self.settle()
        self.no_failed_request()

    def post(self):
        self.keys("blue")
        self.type_text(POST_TEXT)
        self.h.wait_request("the new tweet", "/statuses/update.json", method="POST", params={"status": POST_TEXT})
        own = self.demo_view("statuses/user_timeline.json?user_id=%s&count=1" % DEMO_ID)[0]
        if own["text"] != POST_TEXT:
            raise StepFailed("the service's newest tweet of demo is %r" % own["text"])
        self.posted_id = own["id_str"]
        self.settle()

    def reply(self):
        # The new tweet is first and has the focus; the next one is someone else's.
        target = self.home[0]
        if target["user"]["screen_name"] == USER:
            raise StepFailed("the demo home timeline no longer starts with someone else's tweet")
        self.keys("down", "ok", "blue")
        self.type_text(REPLY_TEXT)
        self.h.wait_request("the reply", "/statuses/update.json", method="POST",
                            params={"in_reply_to_status_id": target["id_str"],
                                    "status": "@%s %s" % (target["user"]["screen_name"], REPLY_TEXT)})
        self.settle()

    def retweet(self):
        # After the reply the list starts: reply, post, home[0], home[1].
        self.target = self.home[1]
        self.keys("down", "down", "down", "ok", "green")
        self.settle()
        self.keys("ok")  # the retweet's question
        self.h.wait_request("the retweet", "/statuses/retweet/%s.json" % self.target["id_str"], method="POST")
        self.settle()

    def favourite(self):
        self.keys("red")
        self.h.wait_request("the favourite", "/favorites/create.json", method="POST",
                            params={"id": self.target["id_str"]})
        shown = [t for t in self.demo_view("statuses/home_timeline.json?count=30")
                 if t["id_str"] == self.target["id_str"]]
        if not shown or not shown[0]["favorited"] or not shown[0]["retweeted"]:
            raise StepFailed("the service does not show the tweet favourited and retweeted")
        self.settle()

    def delete(self):
        # Return closes the detail with the focus on that tweet (fourth:
        # reply, post, home[0], home[1]); the post is two up.
        self.keys("return")
        self.settle()
        self.keys("up", "up", "ok", "blue")
        self.settle()
        # Before a deletion the question offers "No" first.
        self.keys("left", "ok")  # "Yes"
        self.h.wait_request("the deletion", "/statuses/destroy/%s.json" % self.posted_id, method="POST")
        own = self.demo_view("statuses/user_timeline.json?user_id=%s&count=5" % DEMO_ID)
        if any(t["id_str"] == self.posted_id for t in own):
            raise StepFailed("the deleted tweet is still on the service")
        self.settle()

    def navigate(self, entry):
        """From a content screen to an entry of the navigation bar (0 Home
        ... 5 Logout): red comes home, Return reaches the bar on Home."""
        self.keys("red")
        self.settle()
        self.mark_client_log()
        self.keys("return")
        self.settle()
        self.keys(*(["right"] * entry))
        self.keys("ok")

    def search(self):
        self.navigate(4)
        self.settle()
        self.keys("ok")  # the input box
        self.type_text(SEARCH_WORD)
        self.mark_client_log()
        self.keys("right", "ok")
        self.h.wait_request("the search", "/search/tweets.json", params={"q": SEARCH_WORD})
        self.results = self.demo_view("search/tweets.json?q=%s&count=20" % SEARCH_WORD)["statuses"]
        self.settle()
        self.results_page = self.page_size()
        self.expect_pictures("the first results' pictures", self.results[:self.results_page])

    def search_paging(self):
        page = self.results_page
        self.next_page(self.results[page:2 * page], "the second results page's pictures")

    def search_more(self):
        # On from the second page to the last one, then "More Tweets".
        pages = -(-len(self.results) // self.results_page)
        self.keys(*(["yellow"] * (pages - 2)))
        self.settle()
        self.keys("yellow", "ok")
        self.h.wait_request("the older results", "/search/tweets.json",
                            params={"q": SEARCH_WORD, "max_id": self.results[-1]["id_str"]})
        self.settle()

    def search_favourite(self):
        # The focus is on the last tweet of the first results.
        target = self.results[-1]
        self.keys("ok", "red")
        self.h.wait_request("the favourite of a result", "/favorites/create.json", method="POST",
                            params={"id": target["id_str"]})
        if SEARCH_WORD not in target["text"].lower():
            raise StepFailed("the favourited tweet does not match the search")
        self.keys("return")
        self.settle()

    def profile(self):
        self.navigate(1)
        self.h.wait_request("the own tweets", "/statuses/user_timeline.json", params={"user_id": DEMO_ID})
        self.settle()

    def profile_following(self):
        self.keys("left", "down", "ok")
        self.h.wait_request("the following ids", "/friends/ids.json", params={"user_id": DEMO_ID})
        self.following = [str(i) for i in self.demo_view("friends/ids.json?user_id=%s&cursor=-1" % DEMO_ID)["ids"]]
        self.h.wait_request("the first followed user", "/users/show.json", params={"user_id": self.following[0]})
        self.settle()

    def profile_other(self):
        self.keys("right", "ok")
        self.h.wait_request("the followed user's tweets", "/statuses/user_timeline.json",
                            params={"user_id": self.following[0]})
        self.settle()

    def profile_back(self):
        self.keys("return")
        self.settle()
        self.no_failed_request()

    def friends(self):
        self.navigate(3)
        self.settle()
        self.no_failed_request()

    def unfollow(self):
        self.change_friendship("destroy", following=False)

    def follow(self):
        followers = [str(i) for i in self.demo_view("followers/ids.json?user_id=%s&cursor=-1" % DEMO_ID)["ids"]]
        if self.following[0] not in followers[:8]:
            raise StepFailed("the unfollowed user is not on the first page of followers")
        self.keys("return", "down", "ok")
        self.h.wait_request("the followers", "/followers/ids.json", params={"user_id": DEMO_ID})
        self.settle()
        self.keys("right", *(["down"] * followers.index(self.following[0])))
        self.change_friendship("create", following=True)

    def change_friendship(self, action, following):
        """Blue on the focused user, Yes: the service has demo following him or not."""
        self.keys("blue")
        self.settle()
        self.keys("ok")  # "Yes"
        self.h.wait_request("friendships/" + action, "/friendships/%s.json" % action, method="POST",
                            params={"user_id": self.following[0]})
        ids = [str(i) for i in self.demo_view("friends/ids.json?user_id=%s&cursor=-1" % DEMO_ID)["ids"]]
        if (self.following[0] in ids) != following:
            raise StepFailed("after %s the service %s demo following %s"
                             % (action, "has" if not following else "does not have", self.following[0]))
        self.settle()

    def messages(self):
        self.navigate(2)
        self.h.wait_request("the received messages", "/direct_messages.json")
        self.h.wait_request("the sent messages", "/direct_messages/sent.json")
        self.settle()

    def conversation_partners(self):
        """Screen names of the conversations, most recent first, from the service."""
        received = self.demo_view("direct_messages.json")
        sent = self.demo_view("direct_messages/sent.json")
        latest = {}
        for m in received + sent:
            other = m["sender"] if m["recipient"]["screen_name"] == USER else m["recipient"]
            key = int(m["id_str"])
            if latest.get(other["screen_name"], 0) < key:
                latest[other["screen_name"]] = key
        return sorted(latest, key=lambda name: -latest[name])

    def conversation(self):
        self.partners = self.conversation_partners()
        self.receiver = self.partners[1]
        # Down reaches the people; the second is the one to read.
        self.keys("down", "down", "ok")
        self.settle()
        self.keys("ok", "yellow")
        self.settle()
        self.no_failed_request()

    def send_message(self):
        self.keys("blue")
        self.settle()
        self.keys("down", "ok")  # the text
        self.type_text(MESSAGE_TEXT)
        self.keys("ok")  # the keyboard leaves the focus on Send
        self.h.wait_request("the message", "/direct_messages/new.json", method="POST",
                            params={"screen_name": self.receiver, "text": MESSAGE_TEXT})
        sent = self.demo_view("direct_messages/sent.json?count=1")[0]
        if sent["recipient"]["screen_name"] != self.receiver or sent["text"] != MESSAGE_TEXT:
            raise StepFailed("the service's newest sent message is %r to %s"
                             % (sent["text"], sent["recipient"]["screen_name"]))
        self.settle()

    def refused_message(self):
        partners = self.conversation_partners()
        if LEAVER not in partners:
            raise StepFailed("%s has no conversation with demo" % LEAVER)
        self.h.admin_post("unfollow", {"screen_name": LEAVER, "target": USER})
        # The focus is on the people, on the conversation just written to,
        # which came first.
        self.keys(*(["down"] * (partners.index(LEAVER) - partners.index(self.receiver))), "ok")
        self.settle()
        self.keys("blue")
        self.h.wait_request("the follower check", "/friendships/exists.json",
                            params={"screen_name_a": LEAVER, "screen_name_b": USER})
        self.settle()
        self.keys("down", "ok")
        self.type_text(MESSAGE_TEXT)
        self.keys("ok")  # Send
        self.settle()
        if any(e["path"].endswith("/direct_messages/new.json") for e in self.h.new_requests()):
            raise StepFailed("a message to %s, who no longer follows demo, reached the service" % LEAVER)
        self.shot()
        self.keys("return")
        self.settle()

    def logout(self):
        self.navigate(5)
        self.settle()
        self.shot()
        self.h.exit_expected = True
        self.keys("ok")  # "Yes"
        self.expect_exit()

    def expect_exit(self):
        self.h.wait_for("the client to exit", lambda: not self.h.client.running(), 30)
        code = self.h.client.popen.returncode
        if code != 0:
            raise StepFailed("the client exited with %s" % code)

    def restart(self):
        self.h.start_client(self.config, "client-2.log")
        self.h.wait_client_log("the account screen", r"murmelo main function,a exec", 60)
        self.settle()
        if any(e["path"].startswith("/oauth/") for e in self.h.new_requests()):
            raise StepFailed("the client asked for a token again")

    def stored_sign_in(self):
        self.keys("ok")  # the stored account
        self.h.wait_request("the home timeline with the stored token", "/statuses/home_timeline.json")
        if any(e["path"].startswith("/oauth/") or e["verdict"] not in ("ok", "") for e in self.h.new_requests()):
            raise StepFailed("the stored account did not sign in with its token")
        # A remembered account opens on the tweet it was reading, from what
        # this TV kept, before the service's answer.
        self.h.wait_client_log("the kept home page shown", r"HomeWidget: opens at the kept tweet", 30)
        self.settle()

    def terminate(self):
        self.shot()
        self.h.exit_expected = True
        self.h.client.popen.send_signal(signal.SIGTERM)
        self.expect_exit()

    def check_logs(self):
        secrets = set(self.h.admin_get("secrets"))
        if PASSWORD not in secrets:
            raise StepFailed("the service did not see the typed password")
        # The password is also the product's name: password_in() looks for it.
        secrets.discard(PASSWORD)
        with open(self.config) as ini:
            for line in ini:
                if line.startswith("ConsumerSecret="):
                    secrets.add(line.split("=", 1)[1].strip())
        found = []
        for path in self.h.client_logs:
            with open(path, errors="replace") as log:
                text = log.read()
            found += ["%s… in %s" % (s[:4], os.path.basename(path)) for s in secrets
                      if s in text or urllib.parse.quote(s, safe="") in text]
            found += ["the password in %s" % os.path.basename(path)] if password_in(text) else []
        if found:
            raise StepFailed("secrets in the client's log: %s" % ", ".join(found))
        print("  the client's logs hold none of the run's %d secrets nor the password" % len(secrets))


def interrupt(*_):
    raise KeyboardInterrupt()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    shots = os.path.join(build, os.environ.get("JOURNEY_OUTPUT", "journey"))
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    workdir = tempfile.mkdtemp(prefix="murmelo-journey-")
    h = harness.Harness(build, workdir, shots)
    journey = Journey(h)
    signal.signal(signal.SIGTERM, interrupt)
    started = time.monotonic()
    ok = False
    try:
        h.start_service()
        h.start_display()
        journey.config = journey_config.write(workdir, build, h.ports)
        journey.run(journey.config)
        ok = True
    except (StepFailed, OSError, ValueError, KeyError, IndexError) as error:
        if not isinstance(error, StepFailed):
            traceback.print_exc()
        print("FAILED at step %s: %s" % (h.step, error), file=sys.stderr)
        if h.client_logs:
            print("last client log lines (%s):" % h.client_logs[-1], file=sys.stderr)
            with open(h.client_logs[-1], errors="replace") as log:
                sys.stderr.writelines(log.readlines()[-25:])
    except KeyboardInterrupt:
        print("interrupted at step %s" % h.step, file=sys.stderr)
    finally:
        h.stop_all()
    if ok:
        shutil.rmtree(workdir, ignore_errors=True)
        print("journey passed in %.0f s; screenshots in %s" % (time.monotonic() - started, shots))
        return 0
    for log in h.client_logs + [os.path.join(workdir, "service.log")]:
        if os.path.exists(log):
            shutil.copy(log, shots)
    print("journey failed after %.0f s; screenshots and logs in %s" % (time.monotonic() - started, shots),
          file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
