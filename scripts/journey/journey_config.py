"""The client's INI file for one journey: the service's chosen ports, the
test CA, and an account store of its own in the run's folder."""

import os

TEMPLATE = """; Written by scripts/journey.sh for one run against the local service.
[Max]
CacheSize=4

[Network]
CaCertificates={ca}
Timeout={timeout}

[DBPath]
DBPath={db}

[Service]
ApiHost=127.0.0.1:{https}
WebHost=127.0.0.1:{http}

[Time]
Server=127.0.0.1
Port={ntp}

[Platform]
TimeZoneIndex=15
SummerTime=1
SetSystemClock=false
DesktopKeys=true

[Log]
Details=true
"""


def write(workdir, build, ports, timeout=60):
    accounts = os.path.join(workdir, "accounts")
    os.makedirs(accounts, exist_ok=True)
    path = os.path.join(workdir, "journey.ini")
    with open(path, "w") as ini:
        ini.write(TEMPLATE.format(ca=os.path.join(build, "testca", "ca.pem"), timeout=timeout,
                                  db=os.path.join(accounts, "socialAccountInfo.db"),
                                  https=ports["https"], http=ports["http"], ntp=ports["ntp"]))
    return path
