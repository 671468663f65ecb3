// The older web client's multipart form: the body byte for byte, and its synchronous send.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Exception.h"
#include "platform/http/HttpCookies.h"
#include "platform/http/HttpTransfer.h"
#include "platform/services/Random.h"
#include "services/sync/LegacyWebFixture.h"
#include "services/sync/MVFormPost.h"
#include "services/sync/MVWebClient.h"

namespace town::test {
namespace {

// Checks the multipart form first as bare bytes and then as whole requests caught by a scripted
// peer. Text turns byte vectors into strings so that both can be compared with literals. The same
// kParameters serve the byte test and the sends, and seeded generators make the random boundary
// predictable. The sends are synchronous, so results are read right after each call.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// One text value and one byte array give the two kinds of part. The zero and 0xFF bytes would show
// up any handling of the array as a C string or as text.
const MVFormPost::Parameters kParameters = {
    {"a", Value("1")},
    {"b", std::vector<uint8_t>{0x00, 0xFF, 'z'}},
};

TEST(MVFormPostTest, TheFormDataIsTwoPartsAndTheClosingLine) {
    // The byte part is built with an explicit length of 3, since a plain literal would end at its
    // leading zero.
    const std::string expected =
        std::string(
            "--BOUND\r\n"
            "Content-Disposition: form-data; name=\"a\"\r\n"
            "\r\n"
            "1\r\n"
            "--BOUND\r\n"
            "Content-Disposition: form-data; name=\"b\"; filename=\"b\";\r\n"
            "Content-Type: application/octet-stream\r\n"
            "\r\n") +
        std::string("\0\xFFz", 3) + "\r\n--BOUND--\r\n";
    EXPECT_EQ(Text(MVFormPost::GetFormData(kParameters, "BOUND")), expected);
    // The closing line brings its own leading line break, so even an empty form starts with one.
    EXPECT_EQ(Text(MVFormPost::GetFormData({}, "BOUND")), "\r\n--BOUND--\r\n");
    // A number is sent as its decimal text in a plain part, without a file name or content type.
    EXPECT_EQ(Text(MVFormPost::GetFormData({{"n", Value(12)}}, "X")),
              "--X\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n12\r\n--X--\r\n");
}

TEST(MVFormPostTest, TheBoundaryIsTenDashesAnd32HexDigits) {
    platform::Random random(5);
    const std::string first = MVFormPost::NewBoundary(random);
    // Ten dashes and 32 digits make 42 characters. The first search must stop at index 10, and
    // from there on nothing but lowercase hex may follow.
    const bool shaped = first.size() == 42 && first.find_first_not_of('-') == 10 &&
                        first.find_first_not_of("0123456789abcdef", 10) == std::string::npos;
    EXPECT_TRUE(shaped) << first;
    EXPECT_NE(MVFormPost::NewBoundary(random), first);
}

class MVFormPostPeerTest : public LegacyWebFixture {};

TEST_F(MVFormPostPeerTest, PostFormSendsTheBodyAndWaitsForTheReply) {
    peer_.Script(Ok("thanks"));
    platform::Random random(9);
    // A second generator with the same seed yields the boundary that PostForm will draw from the
    // first. This holds only while the boundary is the first thing PostForm draws.
    platform::Random same(9);
    const std::string boundary = MVFormPost::NewBoundary(same);
    auto cookies = std::make_shared<platform::HttpCookies>();
    cookies->Set(peer_.Url("/"), "sid", "s9");
    auto reply = MVFormPost::PostForm(peer_.Url("/dump"), "Agent/1", kParameters, cookies, random);
    ASSERT_TRUE(reply->IsDone());
    EXPECT_EQ(reply->Status(), 200);
    EXPECT_EQ(Text(reply->Body()), "thanks");
    auto requests = peer_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& sent = requests[0];
    EXPECT_TRUE(sent.starts_with("POST /dump HTTP/1.1\r\n")) << sent;
    EXPECT_NE(sent.find("\r\nContent-Type: multipart/form-data; boundary=" + boundary + "\r\n"),
              std::string::npos);
    EXPECT_NE(sent.find("\r\nUser-Agent: Agent/1\r\n"), std::string::npos);
    EXPECT_NE(sent.find("\r\nCookie: sid=s9\r\n"), std::string::npos);
    // The blank line ends the headers, so this pins the body to the exact form data, with nothing
    // before or after it.
    EXPECT_TRUE(sent.ends_with("\r\n\r\n" + Text(MVFormPost::GetFormData(kParameters, boundary))));
}

TEST_F(MVFormPostPeerTest, AnAddressThatIsNoWebAddressIsRefused) {
    platform::Random random(1);
    for (const char* address : {"file:///etc/passwd", "not an address", "ftp://127.0.0.1/x"}) {
        SCOPED_TRACE(address);
        try {
            MVFormPost::PostForm(address, "Agent/1", kParameters, nullptr, random);
            // Reached only if the call returned; the failure is recorded and the loop goes on to
            // the next address.
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), "Request is not a valid http request.");
        }
    }
    EXPECT_TRUE(peer_.Requests().empty());
}

TEST_F(MVFormPostPeerTest, ALogDumpUploadLogsTheReplyAndCallsNoHandler) {
    peer_.Script(Ok("dump stored"));
    bool called = false;
    auto client = MVWebClient::Create(std::make_shared<platform::HttpCookies>());
    client->UploadLogDump(
        peer_.Url("/log"), kParameters, [&](const std::shared_ptr<MVWebClient>&) { called = true; },
        Value());
    // There is no wait here, so the upload must have finished and logged its reply before
    // returning.
    EXPECT_TRUE(Logged("Log Dump Complete: dump stored"));
    EXPECT_FALSE(called);
    ASSERT_EQ(peer_.Requests().size(), 1u);
    EXPECT_NE(peer_.Requests()[0].find("User-Agent: TownWebClient/0.1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace town::test
