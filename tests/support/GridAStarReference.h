// Least route costs over a grid of step costs from Boost Graph's A*, to check the path finder.
#pragma once

#include <boost/graph/astar_search.hpp>
#include <boost/graph/grid_graph.hpp>
#include <boost/property_map/function_property_map.hpp>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace town::test {

// A rows x columns grid, stored row by row, moving to the four side neighbours; a step costs
// the entered cell's value. Manhattan distance in cells is the heuristic.
class GridAStarReference {
  public:
    using Grid = boost::grid_graph<2>;
    using Vertex = boost::graph_traits<Grid>::vertex_descriptor;
    using Edge = boost::graph_traits<Grid>::edge_descriptor;

    GridAStarReference(std::vector<uint8_t> costs, int32_t rows, int32_t columns)
        : costs(std::move(costs)),
          rows(rows),
          columns(columns),
          // Dimension 0 is the column, so vertex indices run row by row like the costs.
          grid(Lengths(rows, columns)) {}

    // The least cost from start to goal (row, column of each), or -1 when unreachable. Also
    // counts the cells examined.
    int64_t Cost(int32_t startRow, int32_t startCol, int32_t goalRow, int32_t goalCol) {
        const size_t count = num_vertices(grid);
        distances.assign(count, 0);
        predecessors.assign(count, Vertex{});
        examined = 0;
        const Vertex start{{static_cast<size_t>(startCol), static_cast<size_t>(startRow)}};
        const Vertex goal{{static_cast<size_t>(goalCol), static_cast<size_t>(goalRow)}};
        auto index = get(boost::vertex_index, grid);
        auto weight = boost::make_function_property_map<Edge, int64_t>([this](const Edge& e) {
            const Vertex to = target(e, grid);
            return static_cast<int64_t>(costs[to[1] * static_cast<size_t>(columns) + to[0]]);
        });
        try {
            boost::astar_search(
                grid, start, Manhattan(goal),
                boost::visitor(GoalVisitor(goal, examined))
                    .weight_map(weight)
                    .distance_map(boost::make_iterator_property_map(distances.begin(), index))
                    .predecessor_map(
                        boost::make_iterator_property_map(predecessors.begin(), index)));
        } catch (const FoundGoal&) {
            return distances[index[goal]];
        }
        return -1;
    }

    int64_t Examined() const { return examined; }

  private:
    struct FoundGoal {};

    static boost::array<size_t, 2> Lengths(int32_t rows, int32_t columns) {
        return {{static_cast<size_t>(columns), static_cast<size_t>(rows)}};
    }

    class Manhattan : public boost::astar_heuristic<Grid, int64_t> {
      public:
        explicit Manhattan(Vertex goal) : goal(goal) {}
        int64_t operator()(const Vertex& v) const {
            return std::llabs(static_cast<int64_t>(v[0]) - static_cast<int64_t>(goal[0])) +
                   std::llabs(static_cast<int64_t>(v[1]) - static_cast<int64_t>(goal[1]));
        }

      private:
        Vertex goal;
    };

    class GoalVisitor : public boost::default_astar_visitor {
      public:
        GoalVisitor(Vertex goal, int64_t& examined) : goal(goal), examined(&examined) {}
        void examine_vertex(const Vertex& v, const Grid&) {
            ++*examined;
            if (v == goal) throw FoundGoal{};
        }

      private:
        Vertex goal;
        int64_t* examined;
    };

    std::vector<uint8_t> costs;
    int32_t rows;
    int32_t columns;
    Grid grid;
    std::vector<int64_t> distances;
    std::vector<Vertex> predecessors;
    int64_t examined = 0;
};

}  // namespace town::test
