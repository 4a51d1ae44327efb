// The wire form of GameConfigurations.bin: repeated numbers written unpacked and read in both
// forms, the unused tag 9 skipped, absent tables and fields decoding to empty and 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>

#include "data/GameConfigurations.pb.h"

namespace {

// Emits seven bits per byte, lowest group first, with the top bit set while more bytes follow. 300
// leaves 0x2C in its low seven bits and 2 above them, so it becomes AC 02. The test sits at the
// end of the loop so that 0 still yields one byte.
std::string Varint(uint64_t v) {
    std::string out;
    do {
        uint8_t byte = v & 0x7F;
        v >>= 7;
        if (v) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (v);
    return out;
}

// The wire type fills the low three bits and the tag the bits above: Key(2, 0) is 0x10 and Key(5,
// 2) is 0x2A. The types used here are 0 for a varint, 2 for length-delimited and 5 for four raw
// bytes.
std::string Key(int tag, int wireType) {
    return Varint(uint64_t(tag) << 3 | wireType);
}

std::string Fixed32(float f) {
    char bytes[4];
    std::memcpy(bytes, &f, 4);  // little-endian host, as the wire form
    return std::string(bytes, 4);
}

// A negative int32 is sign-extended to 64 bits on the wire, so -1 takes ten bytes, not five.
std::string Int32Varint(int32_t v) {
    return Varint(static_cast<uint64_t>(int64_t(v)));
}

// The key is repeated before every element, so an empty list yields no bytes at all.
std::string UnpackedInts(int tag, const std::vector<int32_t>& values) {
    std::string out;
    for (int32_t v : values) out += Key(tag, 0) + Int32Varint(v);
    return out;
}
// One key covers the whole list, and the length counts bytes, not elements: {3, 1, 300, -1} takes
// 1 + 1 + 2 + 10 = 14.
std::string PackedInts(int tag, const std::vector<int32_t>& values) {
    std::string body;
    for (int32_t v : values) body += Int32Varint(v);
    return Key(tag, 2) + Varint(body.size()) + body;
}
std::string UnpackedFloats(int tag, const std::vector<float>& values) {
    std::string out;
    for (float v : values) out += Key(tag, 5) + Fixed32(v);
    return out;
}
std::string PackedFloats(int tag, const std::vector<float>& values) {
    std::string body;
    for (float v : values) body += Fixed32(v);
    return Key(tag, 2) + Varint(body.size()) + body;
}

// Uses EXPECT because a fatal ASSERT returns without a value and cannot be used in a function that
// returns a message. After a failed parse the caller still gets whatever was decoded.
template <class Message>
Message Parse(const std::string& bytes) {
    Message m;
    EXPECT_TRUE(m.ParseFromString(bytes));
    return m;
}

TEST(ConfigWireFormatTest, PackedAndUnpackedRepeatedNumbersDecodeTheSame) {
    // The values differ in encoded size (one, two and ten bytes), so a reader that misjudged an
    // element's end would garble the rest.
    const std::vector<int32_t> weights = {3, 1, 300, -1};
    const std::vector<float> speeds = {1.2f, 0.6f};
    const std::string id = Key(1, 0) + Varint(7);

    const auto unpackedOrder =
        Parse<OrderData>(id + UnpackedInts(2, weights) + UnpackedInts(5, {9}));
    const auto packedOrder = Parse<OrderData>(id + PackedInts(2, weights) + PackedInts(5, {9}));
    // The two forms may also be mixed within one field; the elements append in order.
    const auto mixedOrder = Parse<OrderData>(id + PackedInts(2, {3, 1}) +
                                             UnpackedInts(2, {300, -1}) + UnpackedInts(5, {9}));
    // Stops the test before the indexed reads below if elements are missing. Only this message is
    // checked by value; the comparisons then carry the result over to the other two forms.
    ASSERT_EQ(unpackedOrder.weight_size(), 4);
    EXPECT_EQ(unpackedOrder.weight(2), 300);
    EXPECT_EQ(unpackedOrder.weight(3), -1);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(unpackedOrder, packedOrder));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(unpackedOrder, mixedOrder));

    const auto unpackedCrowd =
        Parse<OtherAIData>(UnpackedFloats(4, speeds) + UnpackedFloats(5, {3.0f, 8.0f}));
    const auto packedCrowd =
        Parse<OtherAIData>(PackedFloats(4, speeds) + PackedFloats(5, {3.0f, 8.0f}));
    // Here the packed form is the one checked by value, the reverse of the order messages above.
    ASSERT_EQ(packedCrowd.eatspeed_size(), 2);
    EXPECT_EQ(packedCrowd.eatspeed(0), 1.2f);
    EXPECT_EQ(packedCrowd.eatspeed(1), 0.6f);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(unpackedCrowd, packedCrowd));
}

TEST(ConfigWireFormatTest, RepeatedNumbersAreWrittenOneTaggedElementPerValue) {
    OrderData order;
    for (int32_t v : {1, 2, 300}) order.add_weight(v);
    // Compares exact bytes, since a decode would accept either form. The expected text is 10 01 10
    // 02 10 AC 02; a packed list would start with 12 04 instead.
    EXPECT_EQ(order.SerializeAsString(), UnpackedInts(2, {1, 2, 300}));

    OtherAIData crowd;
    crowd.add_eatspeed(1.2f);
    crowd.add_eatspeed(0.6f);
    EXPECT_EQ(crowd.SerializeAsString(), UnpackedFloats(4, {1.2f, 0.6f}));
}

TEST(ConfigWireFormatTest, UnusedTagIsSkippedAndAbsentFieldsReadAsZero) {
    // Tags 2 and 3 are left out on purpose, so the name and unlock price below must come from
    // defaults.
    const std::string item = Key(1, 2) + Varint(5) + "Apple" + Key(4, 5) + Fixed32(1.0f);
    // The unused tag stands both before and after the known field, so a wrong skip length would
    // either lose the item or fail the parse.
    const std::string bytes = Key(9, 2) + Varint(3) + "abc" +           // tag 9, length-delimited
                              Key(5, 2) + Varint(item.size()) + item +  // one food item
                              Key(9, 0) + Varint(42);                   // tag 9 again, as a varint
    const auto config = Parse<GameConfigurations>(bytes);
    ASSERT_EQ(config.m_newitemdata_size(), 1);
    EXPECT_EQ(config.m_newitemdata(0).id(), "Apple");
    EXPECT_EQ(config.m_newitemdata(0).name(), "");
    EXPECT_EQ(config.m_newitemdata(0).unlockcoin(), 0.0f);
    EXPECT_EQ(config.m_newitemdata(0).value(), 1.0f);
    EXPECT_EQ(config.m_highttaskdata_size(), 0);
    EXPECT_EQ(config.m_aidata_size(), 0);

    // Zero bytes are a valid message here, and Parse also checks that the parser reports success.
    const auto empty = Parse<GameConfigurations>("");
    EXPECT_EQ(empty.m_newitemdata_size(), 0);
    EXPECT_EQ(empty.m_uppowerdata_size(), 0);
}

}  // namespace
