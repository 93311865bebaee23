/*
 * Tests the scrambling of form entries in its two forms: a chain that works through a request's
 * form and calls back when done, perhaps frames later, and static calls that change a list of
 * entries at once. Both act on the entries whose flag is set and scramble key and value alike;
 * with a pack key, the static calls fold those entries into a single one. Results are checked by
 * unscrambling them with BasicEncryption, which relies on the settings file that the fixture
 * writes before each test. Failures are observed through the error log.
 */
#include "framework/web/FormDataEncryption.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/web/BasicEncryption.h"
#include "tests/support/TempAssetsFixture.h"

namespace {

class FormDataEncryptionTest : public velm::test::TempAssetsFixture {
  protected:
    // The settings must be on disk before a test scrambles anything, since calls without a key of
    // their own depend on them.
    void SetUp() override {
        TempAssetsFixture::SetUp();
        Write(
            "resources/BasicEncryptionSettings.json",
            R"({"asset": "BasicEncryptionSettings", "fields": {"_key": "abcdefghijklmnop", "_addend": 7}})");
    }

    // Returns shared ownership because the chain takes the request as a shared pointer and may
    // still be working on it in later frames.
    std::shared_ptr<DownloadRequest> RequestWith(std::vector<FormDataEntry> form) {
        auto request = std::make_shared<DownloadRequest>();
        request->formData = std::move(form);
        return request;
    }
    // Unscrambles with the key from the settings, so tests can compare contents without fixing the
    // scrambled form.
    static std::string Plain(const std::string& scrambled) {
        return BasicEncryption::DecryptImmediateFast(scrambled);
    }
};

// Mixes an unmarked entry, a short one, a long one and an empty one, to show that the chain passes
// through each kind and keeps their order.
TEST_F(FormDataEncryptionTest, ChainScramblesMarkedEntriesInPlaceAcrossFrames) {
    const std::string longValue(250, 'v');
    auto request = RequestWith({{"plain", std::string("as is"), false},
                                {"name", std::string("miner"), true},
                                {"blob", longValue, true},
                                {"", std::string(""), true}});
    int completions = 0;
    // The callback must receive the very request that was handed in, changed in place, and not a
    // copy.
    FormDataEncryption chain(request, [&](DownloadRequest& done) {
        ++completions;
        EXPECT_EQ(&done, request.get());
    });
    // The long value goes through the asynchronous job.
    EXPECT_EQ(completions, 0);
    // The long value is finished over several frames. The count must then be exactly 1, so
    // completing once per entry would fail too.
    Frames(40);
    ASSERT_EQ(completions, 1);
    const auto& form = request->formData;
    EXPECT_EQ(form[0].key, "plain");
    EXPECT_EQ(form[0].value, "as is");
    EXPECT_EQ(Plain(form[1].key), "name");
    EXPECT_EQ(Plain(form[1].value), "miner");
    EXPECT_EQ(Plain(form[2].key), "blob");
    EXPECT_EQ(Plain(form[2].value), longValue);
    // Empty texts scramble to empty and the chain goes on to its end.
    EXPECT_EQ(form[3].key, "");
    EXPECT_EQ(form[3].value, "");
    EXPECT_TRUE(log_.Errors().empty());
}

// With no work to do the callback runs inside the constructor: the count is already 1 before any
// frame has passed.
TEST_F(FormDataEncryptionTest, WithNothingMarkedTheChainCompletesAtOnce) {
    auto request = RequestWith({{"a", std::string("1"), false}});
    int completions = 0;
    FormDataEncryption chain(request, [&](DownloadRequest&) { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->formData[0].value, "1");
}

TEST_F(FormDataEncryptionTest, WhileTheScramblerIsBusyALongTextIsScrambledAtOnceNotSentPlain) {
    // Occupies the shared asynchronous job with another long text, so the chain below cannot use
    // it.
    BasicEncryption::Instance().encrypt(std::string(300, 'x'), nullptr);
    const std::string secret(300, 's');
    auto request = RequestWith({{"token", secret, true}});
    int completions = 0;
    FormDataEncryption chain(request, [&](DownloadRequest&) { ++completions; });
    // No frames have run, so the long value must have been scrambled directly instead of waiting
    // for the job.
    EXPECT_EQ(completions, 1);
    EXPECT_NE(request->formData[0].value, secret);
    EXPECT_EQ(Plain(request->formData[0].value), secret);
    EXPECT_TRUE(log_.Errors().empty());
}

// The first value cannot be scrambled. The chain then neither completes nor touches the next
// entry, so a caller waiting for the callback gets none.
TEST_F(FormDataEncryptionTest, AFailedScramblingStopsTheChain) {
    auto request =
        RequestWith({{"bad", std::string("\xEF\xBF\xBF"), true}, {"next", std::string("n"), true}});
    int completions = 0;
    FormDataEncryption chain(request, [&](DownloadRequest&) { ++completions; });
    Frames(5);
    EXPECT_EQ(completions, 0);
    const std::vector<std::string> errors = log_.Errors();
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Uh oh. Encryption failed!");
    EXPECT_EQ(request->formData[1].key, "next");
}

// Uses a key passed by the caller in place of the settings. The same key has to be given for both
// directions, and the unmarked entry passes through unchanged.
TEST_F(FormDataEncryptionTest, ImmediateFormsScrambleEachMarkedEntryAndBack) {
    std::vector<FormDataEntry> form{{"a", std::string("1"), true}, {"b", std::string("two"), false}};
    FormDataEncryption::EncryptImmediate(form, std::string("ponmlkjihgfedcba"), std::nullopt);
    EXPECT_EQ(form[0].key.size(), 5u);
    EXPECT_EQ(form[1].value, "two");
    FormDataEncryption::DecryptImmediate(form, std::string("ponmlkjihgfedcba"), std::nullopt);
    EXPECT_EQ(form[0].key, "a");
    EXPECT_EQ(form[0].value, "1");
    EXPECT_EQ(form[1].key, "b");
}

// Packing removes the marked entries and appends one entry for all of them. Unpacking appends them
// again, so a, keep, b comes back as keep, a, b.
TEST_F(FormDataEncryptionTest, PackedEntriesTravelAsOneAndComeBackAtTheEnd) {
    std::vector<FormDataEntry> form{
        {"a", std::string("1"), true}, {"keep", std::string("k"), false}, {"b", std::string("x y"), true}};
    // Without a key argument the settings apply, which is why Plain can read the result.
    FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("payload"));
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].key, "keep");
    // The pack key stays readable, because the receiving side has to find the entry by it.
    EXPECT_EQ(form[1].key, "payload");
    EXPECT_TRUE(form[1].doEncrypt);
    // Each pair ends in "&", the last one included, and the space is encoded as %20 so that
    // unpacking can restore it.
    EXPECT_EQ(Plain(form[1].value), "a=1&b=x%20y&");

    FormDataEncryption::DecryptImmediate(form, std::nullopt, std::string("payload"));
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0].key, "keep");
    EXPECT_EQ(form[1].key, "a");
    EXPECT_EQ(form[1].value, "1");
    EXPECT_EQ(form[2].key, "b");
    EXPECT_EQ(form[2].value, "x y");
    // Unpacked entries are marked again, so the list could be packed a second time.
    EXPECT_TRUE(form[2].doEncrypt);
    EXPECT_TRUE(log_.Errors().empty());
}

// A key containing "&" or "=" would be split in the wrong place when unpacked, so such entries are
// refused with one error each.
TEST_F(FormDataEncryptionTest, PackingRefusesKeysWithSeparatorsAndUnpackingSkipsEmptyPieces) {
    std::vector<FormDataEntry> form{
        {"a&b", std::string("1"), true}, {"c=d", std::string("2"), true}, {"ok", std::string("3"), true}};
    FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("payload"));
    // Of three marked entries only the packed one remains: the refused ones are dropped from the
    // form and not left in it unscrambled.
    ASSERT_EQ(form.size(), 1u);
    EXPECT_EQ(Plain(form[0].value), "ok=3&");
    EXPECT_EQ(log_.Errors().size(), 2u);

    // Between the two real pairs lie empty pieces and a lone "=" without a key. Unpacking skips
    // them, leaving x and y.
    std::vector<FormDataEntry> packed{
        {"payload", BasicEncryption::EncryptImmediateFast("&&x=1&&=&y=2&"), true}};
    FormDataEncryption::DecryptImmediate(packed, std::nullopt, std::string("payload"));
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0].key, "x");
    EXPECT_EQ(packed[1].key, "y");
    EXPECT_EQ(packed[1].value, "2");

    // Nothing marked: no entry is added; no entry under the key: nothing changes.
    std::vector<FormDataEntry> none{{"a", std::string("1"), false}};
    FormDataEncryption::EncryptImmediate(none, std::nullopt, std::string("payload"));
    FormDataEncryption::DecryptImmediate(none, std::nullopt, std::string("payload"));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].value, "1");
}

}  // namespace
