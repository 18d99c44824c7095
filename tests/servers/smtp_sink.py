#!/usr/bin/python3
"""An SMTP sink for the integration tests: takes every message on 127.0.0.1 and stores it as it
came, its envelope in N.env ("from" and one "to" a line) and its bytes in N.eml, each file
written whole before it is named.

Usage: smtp_sink.py PORT DIRECTORY
"""
import asyncio
import os
import sys

from aiosmtpd.controller import Controller


class Store:
    def __init__(self, directory):
        self.directory = directory
        self.count = 0

    def write(self, name, data):
        path = os.path.join(self.directory, name)
        with open(path + ".part", "wb") as out:
            out.write(data)
        os.rename(path + ".part", path)

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        lines = ["from " + envelope.mail_from] + ["to " + to for to in envelope.rcpt_tos]
        self.write("%d.eml" % self.count, envelope.original_content)
        self.write("%d.env" % self.count, ("\n".join(lines) + "\n").encode())
        return "250 Stored"


def main():
    port, directory = int(sys.argv[1]), sys.argv[2]
    controller = Controller(Store(directory), hostname="127.0.0.1", port=port, data_size_limit=64 * 1024 * 1024)
    controller.start()
    print("listening on 127.0.0.1:%d" % port, flush=True)
    # Runs until stopped by its process id.
    asyncio.new_event_loop().run_forever()


main()
