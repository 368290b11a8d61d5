#!/usr/bin/env python3
"""Writes the demo world of the local service (data/world.json).

The output is the same on every run: all choices come from a seeded
generator and all times count back from a fixed moment.
"""
import datetime
import json
import random
import sys

rng = random.Random(20240501)
NOW = datetime.datetime(2024, 5, 1, 12, 0, 0, tzinfo=datetime.timezone.utc)
BIG = 2 ** 53  # ids above this cannot be held exactly by a double


def iso(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


# (screen name, name, location, protected, id, picture)
PEOPLE = [
    ("demo", "Demo Viewer", "Living room", False, 4816309, ("png", 73, 73)),
    ("lena_k", "Lena Krüger", "Hamburg", False, BIG + 1, ("png", 48, 48)),
    ("marc_dubois", "Marc Dubois", "Lyon", False, 783214, ("jpg", 73, 73)),
    ("sasha", "Александра Петрова", "Санкт-Петербург", False, BIG + 3, ("png", 128, 128)),
    ("yuki", "佐藤 由紀", "東京", False, 2244994945, ("jpg", 48, 48)),
    ("wei", "李伟", "上海", False, BIG + 5, ("png", 73, 73)),
    ("panorama", "Panorama Photos", "Everywhere", False, 99887766, ("jpg", 1200, 1000)),
    ("grete", "Grete Weiß", "Graz", True, BIG + 7, ("png", 48, 48)),
    ("tomas", "Tomás Núñez", "Sevilla", False, 31415926, ("jpg", 128, 128)),
    ("olaf", "Olaf Søndergaard", "Aarhus", False, 27182818, ("png", 48, 48)),
    ("amelie", "Amélie Laurent", "Paris", False, BIG + 11, ("jpg", 73, 73)),
    ("igor", "Игорь Смирнов", "Новосибирск", True, 16180339, ("png", 73, 73)),
    ("noor", "Noor Haddad", "Amman", False, 14142135, ("png", 128, 128)),
    ("kenji", "山田 健二", "大阪", False, BIG + 13, ("jpg", 48, 48)),
    ("bea", "Beatriz Souza", "Porto", False, 17320508, ("png", 48, 48)),
    ("finn", "Finn O'Brien", "Galway", False, 22360679, ("jpg", 73, 73)),
    ("zoe", "Zoë van Dijk", "Utrecht", False, BIG + 17, ("png", 73, 73)),
    ("ravi", "Ravi Iyer", "Chennai", False, 26457513, ("png", 48, 48)),
    ("mia_chen", "Mia Chen", "Taipei", False, 9123456789012345679, ("jpg", 128, 128)),
    ("jonas", "Jonas Müller", "Zürich", False, 28284271, ("png", 48, 48)),
    ("ana", "Ana Kovač", "Zagreb", False, 30000001, ("jpg", 48, 48)),
    ("pieter", "Pieter de Vries", "Leiden", False, 33166247, ("png", 73, 73)),
    ("chloe", "Chloé Martin", "Québec", False, BIG + 19, ("png", 128, 128)),
    ("dmitri", "Дмитрий Волков", "Казань", False, 36055512, ("jpg", 73, 73)),
    ("hana", "김하나", "서울", False, 37416573, ("png", 48, 48)),
    ("lucas", "Lucas Almeida", "Recife", False, 38729833, ("jpg", 48, 48)),
    ("ines", "Inês Ferreira", "Coimbra", False, 40000003, ("png", 73, 73)),
    ("oskar", "Oskar Lindqvist", "Umeå", False, BIG + 23, ("png", 48, 48)),
    ("weather_bot", "Weather Bot ☀️", "Cloud", False, 41231056, ("png", 48, 48)),
    ("tv_guide", "TV Guide 📺", "Broadcast", False, 42426406, ("jpg", 73, 73)),
]

SENTENCES = [
    "Morning coffee and the first snow of the year ☕❄️",
    "Just finished the last episode, what an ending! 📺",
    "Anyone else watching the match tonight? ⚽",
    "Straßenbahn wieder verspätet. Typisch Montag 🙄",
    "Schöne Grüße aus dem Süden! Über 30 Grad heute ☀️",
    "Les croissants de la boulangerie du coin sont parfaits 🥐",
    "Café, crème brûlée et un bon livre. Été parfait.",
    "Сегодня отличная погода для прогулки по набережной 🌊",
    "Новый сезон сериала выходит в пятницу!",
    "今日は雨ですね。傘を忘れないでください ☔",
    "新しいカメラで桜を撮りました 🌸",
    "周末去爬山，风景太美了 ⛰️",
    "这家面馆真的很好吃 🍜",
    "오늘 저녁은 비빔밥! 🍚",
    "¿Alguien sabe dónde ver la final esta noche?",
    "Boa noite a todos! Amanhã há mais 🌙",
    "Det regner igen i Aarhus, men kaffen er god.",
    "Vandaag gefietst door de polder, heerlijk 🚲",
    "Trying the new recipe: pasta with lemon and basil 🍋",
    "The sunset from the balcony tonight 🌅 #photo",
    "Reading list for the weekend: three novels and a comic 📚",
    "Long day. Tea, blanket, documentary. Perfect. 🫖",
    "Who else still has a drawer full of cables? 🔌",
    "The cat has decided the keyboard is a bed 🐈",
    "Power cut in the whole street, candles out 🕯️",
    "New album on repeat all day 🎶 #music",
    "Finally fixed the leaking tap myself 🔧",
    "Ski season is open! Fresh powder everywhere ⛷️",
    "Walked 12 km today, legs are done 🥾",
    "Garden update: the tomatoes are finally red 🍅",
    "Quiz night at the pub, we came second 🏆",
    "Weekend market: cheese, bread, flowers 💐",
    "Neue Folge heute Abend um 20:15! #tv",
    "Le film de ce soir commence à 21h, ne le ratez pas 🎬",
    "Сегодня вечером смотрим футбол ⚽ #tv",
    "Rainbow over the harbour just now 🌈",
    "Can recommend the documentary about deep sea creatures 🐙",
    "Learning to bake sourdough, attempt number five 🍞",
    "Train through the mountains, best seat in the house 🚆",
    "Happy birthday to my little brother! 🎂",
]

HASHTAGS = ["#tv", "#photo", "#music", "#weekend", "#food", "#travel", "#news"]

REPLIES = [
    "Totally agree!",
    "Haha, same here 😄",
    "Oh, I need to try that!",
    "Where was that? Looks amazing 😍",
    "Bis bald!",
    "Merci pour l'info 🙏",
    "Спасибо!",
    "ありがとう！",
    "Good luck with that 💪",
]

MESSAGES = [
    "Hi! Are you coming to the screening on Friday?",
    "Yes, I'll be there around eight 🎬",
    "Great, I'll keep a seat for you.",
    "Did you see the photos I posted?",
    "Schöne Bilder! Wo war das?",
    "Merci beaucoup, à demain !",
    "Привет! Как дела?",
    "元気ですか？また会いましょう 😊",
    "Can you send me the recipe? 🍋",
    "Sure, it's in my notes, sending later.",
    "Thanks for the tip about the documentary 🐙",
    "Let's watch the final together ⚽",
]


def main(path):
    users = []
    for screen_name, name, location, protected, uid, picture in PEOPLE:
        fmt, width, height = picture
        user = {
            "id": uid,
            "screen_name": screen_name,
            "name": name,
            "location": location,
            "url": "" if rng.random() < 0.4 else "http://example.org/" + screen_name,
            "description": "Murmelo since %d." % (2008 + rng.randrange(6)),
            "protected": protected,
            "created_at": iso(NOW - datetime.timedelta(days=400 + rng.randrange(3000))),
            "listed_count": rng.randrange(40),
            "picture": {"format": fmt, "width": width, "height": height},
            "following": [],
        }
        if screen_name == "demo":
            user["password"] = "murmelo"
        users.append(user)
    by_name = {u["screen_name"]: u for u in users}
    demo = by_name["demo"]
    others = [u for u in users if u is not demo]

    # The demo user is followed by all but two and follows about half.
    for user in others[2:]:
        user["following"].append(demo["id"])
    followed = [u for u in others if rng.random() < 0.5] + [by_name["grete"], by_name["panorama"]]
    for user in followed:
        if user["id"] not in demo["following"]:
            demo["following"].append(user["id"])
    for user in others:
        for other in rng.sample(others, 6):
            if other is not user and other["id"] not in user["following"]:
                user["following"].append(other["id"])

    tweets = []
    tweet_id = BIG + 101
    moment = NOW - datetime.timedelta(days=30)
    authors = [u for u in users]
    for index in range(420):
        moment += datetime.timedelta(minutes=60 + rng.randrange(120))
        tweet_id += 1 + rng.randrange(37)
        author = rng.choice(authors)
        tweet = {"id": tweet_id, "user_id": author["id"], "created_at": iso(moment)}
        earlier = [t for t in tweets if "retweet_of" not in t and t["user_id"] != author["id"]]
        roll = rng.random()
        if earlier and roll < 0.12:
            target = rng.choice(earlier[-40:])
            target_author = next(u for u in users if u["id"] == target["user_id"])
            tweet["text"] = "@%s %s" % (target_author["screen_name"], rng.choice(REPLIES))
            tweet["in_reply_to_status_id"] = target["id"]
            tweet["in_reply_to_user_id"] = target["user_id"]
        elif earlier and roll < 0.2:
            target = rng.choice(earlier[-60:])
            target_author = next(u for u in users if u["id"] == target["user_id"])
            if target_author["protected"]:
                tweet["text"] = rng.choice(SENTENCES)
            else:
                tweet["text"] = "RT @%s: %s" % (target_author["screen_name"], target["text"])
                tweet["retweet_of"] = target["id"]
        else:
            text = rng.choice(SENTENCES)
            if rng.random() < 0.25:
                text += " " + rng.choice(HASHTAGS)
            if rng.random() < 0.1:
                text += " @" + rng.choice(others)["screen_name"]
            tweet["text"] = text
        if "retweet_of" not in tweet and rng.random() < 0.3:
            tweet["favorited_by"] = sorted({rng.choice(users)["id"] for _ in range(1 + rng.randrange(3))})
        tweets.append(tweet)

    messages = []
    message_id = BIG + 5001
    moment = NOW - datetime.timedelta(days=10)
    partners = [u for u in others if demo["id"] in u["following"]][:8]
    for index in range(36):
        moment += datetime.timedelta(minutes=20 + rng.randrange(400))
        message_id += 1 + rng.randrange(11)
        partner = partners[index % len(partners)]
        outgoing = rng.random() < 0.5
        sender, recipient = (demo, partner) if outgoing else (partner, demo)
        messages.append({"id": message_id, "sender_id": sender["id"], "recipient_id": recipient["id"],
                         "text": rng.choice(MESSAGES), "created_at": iso(moment)})

    # Added after everything drawn from the generator, so that the rest of
    # the world stays as it was: a user without a single status, followed
    # only by oskar (the user the demo user followed last, whose lists the
    # service shows first).
    quiet = {
        "id": BIG + 29,
        "screen_name": "quiet_quinn",
        "name": "Quinn Stille",
        "location": "Bergen",
        "url": "",
        "description": "Reads, never writes.",
        "protected": False,
        "created_at": iso(NOW - datetime.timedelta(days=30)),
        "listed_count": 0,
        "picture": {"format": "png", "width": 48, "height": 48},
        "following": [demo["following"][-1]],
    }
    by_id = {u["id"]: u for u in users}
    by_id[demo["following"][-1]]["following"].append(quiet["id"])
    users.append(quiet)

    world = {
        "consumer": {"key": "Kq3vRt8LmPz2XwYb6Nd", "secret": "h7TgPw2QzL9mKx4RbVn6JcYe8SdFu3AiWo5GlHq1Ut"},
        "id_page_size": 20,
        "rejected_queries": ["#rejected"],
        "demo_screen_name": "demo",
        "users": users,
        "tweets": tweets,
        "messages": messages,
        "tokens": [{"token": "demo-access-token-4816309-Lr7Yq2Pz", "secret": "demo-token-secret-Vb3Kx8Wn5Jd2Tq9Hs4",
                    "user_id": demo["id"]}],
    }
    with open(path, "w", encoding="utf-8") as out:
        json.dump(world, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/world.json")
