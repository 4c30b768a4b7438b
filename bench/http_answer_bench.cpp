// Reading a server answer of about 1 MB: a mail list of a few thousand mails with army texts, the
// largest kind of answer the game receives. Target: at most 5 ms a read.
#include <benchmark/benchmark.h>

#include <string>

#include "net/HTTPClient.h"

namespace {

std::string answerOfAboutOneMegabyte() {
    std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>mailList</key>\n\t<array>\n";
    // Stops adding mails once the body reaches 1,048,576 - 400 bytes. A mail takes a little under
    // 400 bytes, so the finished text lands close to 1 MB with some 2,700 mails.
    for (int i = 0; body.size() < (1u << 20) - 400; ++i) {
        const std::string n = std::to_string(i);
        // Each nickname carries an escaped ampersand, so the reader must decode an entity in every
        // mail. The day is i % 9 + 1, from 1 to 9, which keeps it a single digit after the fixed
        // zero.
        body +=
            "\t\t<dict>\n\t\t\t<key>pid</key><integer>" + n +
            "</integer>\n\t\t\t<key>user_id</key><integer>" + std::to_string(1000 + i) +
            "</integer>\n\t\t\t<key>nick_name</key><string>Player " + n +
            " &amp; co</string>\n\t\t\t<key>send_date</key><string>2024-05-0" + std::to_string(i % 9 + 1) +
            " 12:30:00</string>\n\t\t\t<key>mail_content</key><string>5[A]1[A]0[A]3[S]12[S]0[S]-1[S]-1[S]-1"
            "[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]</string>\n\t\t</dict>\n";
    }
    body += "\t</array>\n\t<key>success_msg</key><string>ok</string>\n</dict>\n</plist>\n";
    return body;
}

void BM_ReadOneMegabyteAnswer(benchmark::State& state) {
    const std::string body = answerOfAboutOneMegabyte();
    HTTPClient* channel = HTTPClient::instance();
    for (auto _ : state) {
        const engine::PlistValue* answer = channel->readAnswer(body);
        // Without this test, an answer rejected early would show up as a very fast read.
        if (!answer || answer->get("mailList").empty()) state.SkipWithError("the answer was not read");
        benchmark::DoNotOptimize(answer);
    }
    // Gives the throughput in bytes per second; the counter below records the exact body size
    // behind it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ReadOneMegabyteAnswer)->Unit(benchmark::kMillisecond);

}  // namespace
