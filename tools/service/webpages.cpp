/*
 * Builds the service's HTML pages as UTF-8 bytes. Each public builder passes a title and a body
 * fragment to page(), which wraps them in one document with a shared header bar and the style
 * sheet inlined. signIn() renders the authorisation form; its field names, the hidden oauth_token
 * and the two submit buttons are what the authorize handler reads back. The other builders return
 * fixed pages for a refusal, for the landing after the callback, and for a sign-in request that is
 * no longer valid.
 */
#include "webpages.h"

namespace {
// The style sheet is inlined into every page's head, so a page needs no further request to be
// styled; its element ids match those written by signIn and page.
const char *const Style = R"(
body { margin: 0; background: #eef3f2; font-family: "Free Sans", sans-serif; color: #1d2b2a; }
#hd { background: #17806f; color: #fff; padding: 22px 60px; font-size: 40px; font-weight: bold; }
#hd span { font-weight: normal; font-size: 26px; margin-left: 24px; opacity: .85; }
#main { width: 860px; margin: 36px auto; background: #fff; border-radius: 12px; padding: 32px 48px;
        box-shadow: 0 4px 18px rgba(0,0,0,.12); }
h1 { font-size: 34px; margin: 0 0 18px 0; }
p { font-size: 26px; line-height: 1.4; }
.error { color: #b3261e; font-size: 26px; font-weight: bold; margin: 0 0 16px 0; }
#bd input { display: block; width: 760px; font-size: 30px; padding: 12px 16px; margin: 0 0 18px 0;
            border: 2px solid #9bb8b3; border-radius: 8px; }
label.remember { font-size: 26px; }
label.remember input { -webkit-appearance: none; width: 30px; height: 30px; margin: 0 10px 0 0;
    vertical-align: middle; border: 2px solid #9bb8b3; border-radius: 6px; background: #fff; }
label.remember input:checked { background: #178070; box-shadow: inset 0 0 0 5px #fff; }
.buttons { margin-top: 26px; }
.buttons input { font-size: 30px; padding: 12px 40px; border-radius: 8px; border: 0; margin-right: 24px; }
#allow { background: #17806f; color: #fff; }
#cancel { background: #d5dedc; color: #1d2b2a; }
#not-logged-in { font-size: 22px; color: #5a6b69; margin-top: 24px; }
)";
}

QByteArray WebPages::signIn(const QString &requestToken, const QString &userName, const QString &error)
{
    // Without an error the line is empty and nothing appears above the form; the message is
    // escaped, so markup in it shows as text.
    const QString errorLine = error.isEmpty()
        ? QString()
        : QStringLiteral("<p class=\"error\" id=\"error\">%1</p>").arg(error.toHtmlEscaped());
    // The multi-argument arg() replaces %1 to %3 in one pass, so a '%' sequence inside the token
    // or user name is not substituted again. Both values are HTML-escaped, and the password field
    // is always empty. The chosen action is told apart by whether "allow" or "cancel" arrives in
    // the posted form.
    const QString body = QStringLiteral(
        "<h1>Authorize the Murmelo TV client to use your account?</h1>%1"
        "<form id=\"oauth_form\" action=\"/oauth/authorize\" method=\"post\">"
        "<input type=\"hidden\" name=\"oauth_token\" value=\"%2\">"
        "<div id=\"bd\">"
        "<input type=\"text\" id=\"username_or_email\" name=\"session[username_or_email]\" value=\"%3\" "
        "placeholder=\"User name or e-mail\">"
        "<input type=\"password\" id=\"password\" name=\"session[password]\" value=\"\" placeholder=\"Password\">"
        "</div>"
        "<label class=\"remember\"><input type=\"checkbox\" id=\"remember\" name=\"remember_me\" value=\"1\">"
        " Remember me</label>"
        "<div class=\"buttons\">"
        "<input type=\"submit\" id=\"allow\" name=\"allow\" value=\"Sign in and allow\">"
        "<input type=\"submit\" id=\"cancel\" name=\"cancel\" value=\"Cancel\">"
        "</div>"
        "<div id=\"not-logged-in\">Not a member yet? Sign up at murmelo on your computer.</div>"
        "</form>")
        .arg(errorLine, requestToken.toHtmlEscaped(), userName.toHtmlEscaped());
    // The title appears in both the browser title and the header bar.
    return page(QStringLiteral("Sign in"), body);
}

QByteArray WebPages::denied()
{
    return page(QStringLiteral("Not authorized"),
                QStringLiteral("<h1>You did not authorize the application.</h1>"
                               "<p>The Murmelo TV client has no access to your account.</p>"));
}

QByteArray WebPages::callbackLanding(bool withVerifier)
{
    // With a verifier the browser sees the signed-in notice; without one it sees a generic home
    // page.
    return withVerifier
        ? page(QStringLiteral("Signed in"), QStringLiteral("<h1>You are signed in.</h1><p>Returning to the TV client…</p>"))
        : page(QStringLiteral("Murmelo"), QStringLiteral("<h1>Murmelo</h1><p>Short messages, on your TV.</p>"));
}

QByteArray WebPages::invalidToken()
{
    return page(QStringLiteral("Invalid request"),
                QStringLiteral("<h1>This sign-in request is no longer valid.</h1>"
                               "<p>Please start the sign-in again from the TV client.</p>"));
}

QByteArray WebPages::page(const QString &title, const QString &body)
{
    // The title and body go in as HTML without escaping; the callers here pass fixed titles and
    // escape each value they insert into a body. The result is encoded as UTF-8, matching the meta
    // charset.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>%2</style></head><body><div id=\"hd\">murmelo<span>%1</span></div>"
                          "<div id=\"main\">%3</div></body></html>")
        .arg(title, QString::fromUtf8(Style), body)
        .toUtf8();
}
