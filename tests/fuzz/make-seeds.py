#!/usr/bin/env python3
"""Seeds the fuzz corpora with the local service's real answers.

Starts build/tools/service/murmelo-service (or the one given), signs in as
the demo user over the real OAuth steps, asks every endpoint the client
reads, the time server too, and writes each answer into
tests/fuzz/corpus/<harness>/. Every JSON answer is first checked with
Python's strict parser (no NaN, no Infinity, no duplicate members).

    tests/fuzz/make-seeds.py [path/to/murmelo-service]
"""
import base64, hashlib, hmac, json, os, secrets, socket, ssl, subprocess, sys, time
import urllib.error, urllib.parse, urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CORPUS = os.path.join(HERE, 'corpus')
WORLD = json.load(open(os.path.join(ROOT, 'tools', 'service', 'data', 'world.json')))
CONSUMER = WORLD['consumer']
DEMO = WORLD['tokens'][0]
# The client's built-in web site: callback addresses are recognised by it.
CLIENT_WEB_HOST = 'murmelo.com'
# Package types, as parsePackage numbers them.
USER_INFO, HOME, USER_TL, SEARCH, SENT, RECEIVED, FOLLOWING, FOLLOWERS, FRIENDSHIP = range(1, 10)
# The local service's certificate is the test CA's; it listens on 127.0.0.1 only.
TLS = ssl._create_unverified_context()


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args):
        return None


OPENER = urllib.request.build_opener(urllib.request.HTTPSHandler(context=TLS), NoRedirect)


def enc(text):
    return urllib.parse.quote(str(text), safe='-._~')


def signed(method, url, params, token='', secret=''):
    oauth = {'oauth_consumer_key': CONSUMER['key'], 'oauth_nonce': secrets.token_hex(8),
             'oauth_signature_method': 'HMAC-SHA1', 'oauth_timestamp': str(int(time.time())),
             'oauth_version': '1.0'}
    if token:
        oauth['oauth_token'] = token
    everything = dict(params, **oauth)
    normalized = '&'.join('%s=%s' % (enc(k), enc(v)) for k, v in sorted(everything.items()))
    base = '&'.join([method, enc(url), enc(normalized)])
    key = enc(CONSUMER['secret']) + '&' + enc(secret)
    everything['oauth_signature'] = base64.b64encode(hmac.new(key.encode(), base.encode(), hashlib.sha1).digest()).decode()
    return url + '?' + '&'.join('%s=%s' % (enc(k), enc(v)) for k, v in everything.items())


def fetch(url, data=None):
    try:
        with OPENER.open(urllib.request.Request(url, data=data), timeout=10) as reply:
            return reply.status, reply.headers, reply.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


def strict_json(body):
    def refuse(name):
        raise ValueError('not JSON: ' + name)

    def pairs(items):
        names = [k for k, _ in items]
        if len(names) != len(set(names)):
            raise ValueError('duplicate member')
        return dict(items)
    return json.loads(body.decode('utf-8'), parse_constant=refuse, object_pairs_hook=pairs)


def write(harness, name, data):
    folder = os.path.join(CORPUS, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as out:
        out.write(data)


def created_times(value, found):
    if isinstance(value, dict):
        for key, member in value.items():
            if key == 'created_at' and isinstance(member, str):
                found.add(member)
            created_times(member, found)
    elif isinstance(value, list):
        for member in value:
            created_times(member, found)


def rest_answers(api):
    demo = DEMO['user_id']
    lena = 9007199254740993
    asks = [
        ('home', HOME, 'statuses/home_timeline.json', {'count': '20'}),
        ('home-200', HOME, 'statuses/home_timeline.json', {'count': '200'}),
        ('user-timeline', USER_TL, 'statuses/user_timeline.json', {'user_id': lena, 'count': '20'}),
        ('search', SEARCH, 'search/tweets.json', {'q': 'the', 'count': '100'}),
        ('search-refused', SEARCH, 'search/tweets.json', {'q': '#rejected'}),
        ('sent', SENT, 'direct_messages/sent.json', {}),
        ('received', RECEIVED, 'direct_messages.json', {}),
        ('following', FOLLOWING, 'friends/ids.json', {'user_id': demo, 'cursor': '-1'}),
        ('followers', FOLLOWERS, 'followers/ids.json', {'user_id': demo, 'cursor': '-1'}),
        ('user', USER_INFO, 'users/show.json', {'user_id': lena}),
        ('friendship', FRIENDSHIP, 'friendships/exists.json', {'screen_name_a': 'demo', 'screen_name_b': 'lena_k'}),
        ('not-friends', FRIENDSHIP, 'friendships/exists.json', {'screen_name_a': 'lena_k', 'screen_name_b': 'igor'}),
    ]
    answers = []
    for name, kind, path, params in asks:
        status, _, body = fetch(signed('GET', api + '/1.1/' + path, params, DEMO['token'], DEMO['secret']))
        assert status == 200, (name, status, body[:200])
        answers.append((name, kind, body))
        if name == 'followers':
            cursor = strict_json(body)['next_cursor_str'] if 'next_cursor_str' in strict_json(body) else None
            if cursor and cursor != '0':
                _, _, more = fetch(signed('GET', api + '/1.1/followers/ids.json', {'user_id': demo, 'cursor': cursor},
                                          DEMO['token'], DEMO['secret']))
                answers.append(('followers-2', FOLLOWERS, more))
    # What the service says to a request it refuses.
    _, _, refused = fetch(api + '/1.1/statuses/home_timeline.json')
    answers.append(('refused', HOME, refused))
    return answers


def sign_in(api):
    """The three texts of a sign-in: token answer, callback address, access answer."""
    callback = 'http://%s/' % CLIENT_WEB_HOST
    _, _, token_answer = fetch(signed('GET', api + '/oauth/request_token', {'oauth_callback': callback}))
    token = urllib.parse.parse_qs(token_answer.decode())['oauth_token'][0]
    form = urllib.parse.urlencode({'oauth_token': token, 'session[username_or_email]': 'demo',
                                   'session[password]': WORLD['users'][0]['password'], 'allow': 'Sign in and allow'})
    status, headers, _ = fetch(api + '/oauth/authorize', form.encode())
    assert status == 302, status
    location = headers['Location']
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(location).query)
    _, _, access_answer = fetch(signed('GET', api + '/oauth/access_token',
                                       {'oauth_verifier': query['oauth_verifier'][0]}, token,
                                       urllib.parse.parse_qs(token_answer.decode())['oauth_token_secret'][0]))
    return token_answer, location.encode(), access_answer


def time_answer(ntp_port):
    request = bytes([0x1B, 0, 4, 0xFA]) + bytes(44)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as udp:
        udp.settimeout(5)
        udp.sendto(request, ('127.0.0.1', ntp_port))
        return udp.recv(1024)


def main():
    service = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'tools', 'service', 'murmelo-service')
    process = subprocess.Popen([service, '--quiet'], stdout=subprocess.PIPE, text=True)
    try:
        ports = dict(process.stdout.readline().split() for _ in range(3))
        api = 'https://' + ports['https']
        web = 'http://' + ports['http']
        times = set()
        for name, kind, body in rest_answers(api):
            if kind != FRIENDSHIP and name != 'refused':
                created_times(strict_json(body), times)
            for harness in ('jsonparser', 'jsonintegers'):
                write(harness, name, body)
            write('parsepackage', name, bytes([kind]) + body)
        for i, text in enumerate(sorted(times)[:40]):
            write('createdtime', 'service-%02d' % i, bytes([i % 34]) + text.encode())
        write('createdtime', 'no-zone', b'\0' + sorted(times)[0].encode())
        token_answer, location, access_answer = sign_in(api)
        write('oauthanswer', 'sign-in', b'\n'.join([token_answer, location, access_answer]))
        write('oauthanswer', 'sign-in-no-verifier', b'\n'.join([token_answer, location.split(b'&')[0], access_answer]))
        ntp_port = int(ports['ntp'].split(':')[1])
        write('ntppacket', 'answer', time_answer(ntp_port))
        fetch(web + '/_admin/ntp', json.dumps({'short': True}).encode())
        write('ntppacket', 'short-answer', time_answer(ntp_port))
    finally:
        process.terminate()
        process.wait()


if __name__ == '__main__':
    main()
